/*
 * Narrows size buckets down to groups of duplicate files, reading as little as possible at each
 * step: files whose size occurs once are dropped unread, the rest are fingerprinted, and in
 * precise comparison the members of surviving groups are hashed whole. Worker threads do the reads
 * and store each result under its own index; grouping happens afterwards on the calling thread, in
 * list order. Each finished group is sorted so that its first member can become the recommended
 * keep.
 */
#include "tools/shares/ShareDuplicates.h"

#include "platform/PathStat.h"
#include "tools/duplicates/DuplicateScan.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sz::shares {

namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Runs `work(i)` for i in [0, count) on a few owned threads.
template <class Work>
void parallelFor(size_t count, int threads, std::stop_token stop, Work work)
{
    // With threads at 0, a 16-core machine gets 4 and a 2-core one gets 2. hardware_concurrency()
    // may return 0 when it does not know, hence the lower bound of 1.
    unsigned n = threads > 0 ? unsigned(threads) : std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    n = unsigned(std::min<size_t>(n, count));
    if (n <= 1) {
        for (size_t i = 0; i < count && !stop.stop_requested(); ++i)
            work(i);
        return;
    }
    // The counter hands each index to exactly one thread, so work that writes only to slot i of a
    // presized vector needs no lock.
    std::atomic<size_t> next{0};
    // Declared after the counter, so the jthreads join before the counter goes. The function thus
    // returns only when no thread still uses the captured references.
    std::vector<std::jthread> pool;
    pool.reserve(n);
    for (unsigned t = 0; t < n; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < count && !stop.stop_requested(); i = next++)
                work(i);
        });
}

} // namespace

std::optional<QString> networkFastHash(const QString& path, qint64 size)
{
    // A file of 100000 bytes gives the ranges (0, 65536) and (34464, 65536), which overlap; one of
    // 65536 bytes or fewer gives a single range.
    const qint64 n = std::min(size, kFingerprintBlock);
    QList<std::pair<qint64, qint64>> ranges{{0, n}};
    if (size > kFingerprintBlock)
        ranges.append({size - kFingerprintBlock, n});
    const std::optional<QList<QByteArray>> pieces = pathstat::readFileRanges(path, ranges);
    // An empty piece counts as a failed read, so the file gets no fingerprint and joins no group.
    if (!pieces || pieces->first().isEmpty() || pieces->last().isEmpty())
        return std::nullopt;
    const QByteArray& head = pieces->first();
    const QByteArray& tail = pieces->last(); // the head again for a file of one block
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    EVP_DigestUpdate(ctx.get(), head.constData(), size_t(head.size()));
    EVP_DigestUpdate(ctx.get(), tail.constData(), size_t(tail.size()));
    if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1 || len != 32)
        return std::nullopt;
    return QString::fromStdString(duplicates::hexString(digest));
}

QString networkPreciseHash(const QString& path)
{
    const auto hex = duplicates::sha256Hex(QFile::encodeName(path).toStdString());
    return hex ? QString::fromStdString(*hex) : QStringLiteral("unreadable");
}

QString networkDuplicateLocationKey(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    // For a file directly below "/", the parent is empty and the key starts with "|".
    const QString parent = slash <= 0 ? QString() : clean.left(slash);
    const QString name = clean.mid(slash + 1);
    QStringList parts = parent.toLower().split(QLatin1Char('/'));
    if (parts.size() > 2)
        parts = parts.mid(parts.size() - 2);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension: ".profile" has none, while "a.tar.gz" gives "gz".
    const QString ext = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    return parts.join(QLatin1Char('/')) + QLatin1Char('|') + ext;
}

bool networkDuplicateKeepOrder(const NetworkFileItem& a, const NetworkFileItem& b)
{
    if (a.modifiedNs != b.modifiedNs)
        return a.modifiedNs.value_or(std::numeric_limits<qint64>::min()) > b.modifiedNs.value_or(std::numeric_limits<qint64>::min());
    // One collator per thread: it is set up once rather than at each comparison, and no two
    // threads share it.
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a.path, b.path) < 0;
}

QList<NetworkFileItem> findNetworkDuplicates(
    const QHash<qint64, QList<NetworkFileItem>>& buckets, const DuplicateStageOptions& options, std::stop_token stop)
{
    using Comparison = NetworkScannerPreferences::DuplicateComparison;
    // Every candidate that shares its size, fingerprinted on a few threads.
    std::vector<const NetworkFileItem*> shared;
    // The pointers lead into the caller's buckets, which must stay unchanged until the items are
    // copied out at the end.
    for (auto it = buckets.cbegin(); it != buckets.cend(); ++it)
        if (it.value().size() >= 2)
            for (const NetworkFileItem& c : it.value())
                shared.push_back(&c);
    std::vector<std::optional<QString>> fingerprints(shared.size());
    parallelFor(
        shared.size(), options.threads, stop, [&](size_t i) { fingerprints[i] = networkFastHash(shared[i]->path, shared[i]->sizeBytes); });
    // After a stop some slots were never filled, and groups built from them would be incomplete,
    // so nothing is returned.
    if (stop.stop_requested())
        return {};

    // Key groups of at least two, per size.
    QHash<QString, std::vector<const NetworkFileItem*>> byKey;
    // QHash iterates in no defined order; this list keeps the groups in the order their first
    // members were met.
    QStringList keyOrder;
    for (size_t i = 0; i < shared.size(); ++i) {
        if (!fingerprints[i])
            continue;
        QString key = QString::number(shared[i]->sizeBytes) + QLatin1Char('#') + *fingerprints[i];
        if (options.separateByPathAndExtension)
            key += QLatin1Char('|') + networkDuplicateLocationKey(shared[i]->path);
        auto& members = byKey[key];
        if (members.empty())
            keyOrder.append(key);
        members.push_back(shared[i]);
    }
    std::vector<std::vector<const NetworkFileItem*>> groups;
    for (const QString& key : keyOrder) {
        auto& members = byKey[key];
        if (members.size() >= 2)
            groups.push_back(std::move(members));
    }

    if (options.comparison == Comparison::precise) {
        // One flat list over all groups keeps the threads busy even when the groups are small.
        std::vector<const NetworkFileItem*> all;
        for (const auto& g : groups)
            all.insert(all.end(), g.begin(), g.end());
        std::vector<QString> digests(all.size());
        parallelFor(all.size(), options.threads, stop, [&](size_t i) { digests[i] = networkPreciseHash(all[i]->path); });
        if (stop.stop_requested())
            return {};
        std::vector<std::vector<const NetworkFileItem*>> confirmed;
        // Walks the digests in the order the flat list was built, so it must advance for each
        // member, unreadable ones included.
        size_t at = 0;
        for (const auto& g : groups) {
            QHash<QString, std::vector<const NetworkFileItem*>> byDigest;
            QStringList order;
            for (const NetworkFileItem* m : g) {
                const QString& d = digests[at++];
                // Without this, two unreadable files would share the same text and pass as equal.
                if (d == QLatin1String("unreadable"))
                    continue;
                // A group can split: digests A, A, B, B, C give two confirmed groups, and C drops
                // out.
                auto& set = byDigest[d];
                if (set.empty())
                    order.append(d);
                set.push_back(m);
            }
            for (const QString& d : order)
                if (byDigest[d].size() >= 2)
                    confirmed.push_back(std::move(byDigest[d]));
        }
        groups = std::move(confirmed);
    }

    QList<NetworkFileItem> out;
    for (auto& g : groups) {
        QList<NetworkFileItem> members;
        for (const NetworkFileItem* m : g)
            members.append(*m);
        std::stable_sort(members.begin(), members.end(), networkDuplicateKeepOrder);
        const QUuid groupId = QUuid::createUuid();
        for (qsizetype i = 0; i < members.size(); ++i) {
            NetworkFileItem item = members.at(i);
            item.id = QUuid::createUuid();
            item.category = NetworkFileCategory::duplicates;
            item.duplicateGroupID = groupId;
            item.isRecommendedKeep = i == 0;
            item.isSelected = false;
            item.containedItemCount = 0;
            out.append(std::move(item));
        }
    }
    return out;
}

void sortForPublication(QList<NetworkFileItem>& items)
{
    // Stability matters: members of a duplicate group have equal sizes, so they stay together and
    // in keep order.
    std::stable_sort(
        items.begin(), items.end(), [](const NetworkFileItem& a, const NetworkFileItem& b) { return a.sizeBytes > b.sizeBytes; });
}

} // namespace sz::shares
