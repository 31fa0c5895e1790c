#pragma once

// The literal lists the string catalogue is built from. Each table lives in its own
// source file under tables/ and hands its list out through one function below.
// Only the catalogue builder and the catalogue's tests read these lists.

#include "strings/AppLanguage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sz::strings::source {

struct TextPair {
    std::string_view key;
    std::string_view text;
};

struct LanguagePairs {
    AppLanguage language;
    std::span<const TextPair> pairs;
};

struct LanguageText {
    AppLanguage language;
    std::string_view text;
};

// A table file's lists, packed by the compiler into one block of characters and the offsets
// where each key and each text ends. Lists of string_views would hold two pointers a text, and
// the loader relocates every pointer at each start: that copied about a megabyte of the
// fourteen languages' tables into the private memory of every run, which reads one or two.
// Table files are compiled with optimisation, which leaves the literal lists out of the object:
// only the packing reads them.
template <std::size_t Bytes, std::size_t Pairs, std::size_t Lists>
struct PackedLists {
    char text[Bytes + 1];
    std::uint32_t end[2 * Pairs]; // a key's end, then its text's end, pair after pair
    std::uint32_t count[Lists];   // how many pairs each list has, in the order given
};

template <std::size_t... N>
consteval std::size_t packedBytes(const TextPair (&... lists)[N])
{
    std::size_t bytes = 0;
    auto add = [&](std::span<const TextPair> list) {
        for (const TextPair& p : list)
            bytes += p.key.size() + p.text.size();
    };
    (add(lists), ...);
    return bytes;
}

template <std::size_t Bytes, std::size_t... N>
consteval PackedLists<Bytes, (N + ...), sizeof...(N)> packLists(const TextPair (&... lists)[N])
{
    PackedLists<Bytes, (N + ...), sizeof...(N)> packed{};
    std::size_t at = 0;
    std::size_t pair = 0;
    std::size_t list = 0;
    auto put = [&](std::span<const TextPair> pairs) {
        for (const TextPair& p : pairs) {
            for (char c : p.key)
                packed.text[at++] = c;
            packed.end[2 * pair] = std::uint32_t(at);
            for (char c : p.text)
                packed.text[at++] = c;
            packed.end[2 * pair + 1] = std::uint32_t(at);
            ++pair;
        }
        packed.count[list++] = std::uint32_t(pairs.size());
    };
    (put(lists), ...);
    return packed;
}

// The packed lists of a table file: `SZ_PACKED_LISTS(kEnglish, kPortuguese, …)`.
#define SZ_PACKED_LISTS(...) ::sz::strings::source::packLists<::sz::strings::source::packedBytes(__VA_ARGS__)>(__VA_ARGS__)

// The packed lists as pairs of views into the packed characters, made once, when first asked for.
template <const auto& Packed>
const std::vector<std::span<const TextPair>>& unpackedLists()
{
    struct Unpacked {
        std::vector<TextPair> pairs;
        std::vector<std::span<const TextPair>> lists;
    };
    static const Unpacked unpacked = [] {
        Unpacked u;
        const std::size_t total = std::size(Packed.end) / 2;
        u.pairs.reserve(total);
        std::uint32_t from = 0;
        for (std::size_t i = 0; i < total; ++i) {
            const std::uint32_t keyEnd = Packed.end[2 * i];
            const std::uint32_t textEnd = Packed.end[2 * i + 1];
            u.pairs.push_back(
                {std::string_view(Packed.text + from, keyEnd - from), std::string_view(Packed.text + keyEnd, textEnd - keyEnd)});
            from = textEnd;
        }
        std::size_t first = 0;
        for (std::uint32_t n : Packed.count) {
            u.lists.emplace_back(u.pairs.data() + first, n);
            first += n;
        }
        return u;
    }();
    return unpacked.lists;
}

// Base tables: one list of (key, text) pairs per language, all with the same keys.
std::span<const TextPair> englishBase();
std::span<const TextPair> portugueseBase();
std::span<const TextPair> spanishBase();
std::span<const TextPair> germanBase();
std::span<const TextPair> italianBase();
std::span<const TextPair> frenchBase();
std::span<const TextPair> chineseBase();
std::span<const TextPair> chineseTraditionalBase();
std::span<const TextPair> japaneseBase();
std::span<const TextPair> koreanBase();
std::span<const TextPair> dutchBase();
std::span<const TextPair> polishBase();
std::span<const TextPair> russianBase();
std::span<const TextPair> hindiBase();

// A supplement's fourteen lists, each under its language, in lookup order.
constexpr std::array<LanguagePairs, 14> inLookupOrder(std::span<const TextPair> english, std::span<const TextPair> portuguese,
    std::span<const TextPair> spanish, std::span<const TextPair> german, std::span<const TextPair> italian,
    std::span<const TextPair> french, std::span<const TextPair> chinese, std::span<const TextPair> chineseTraditional,
    std::span<const TextPair> japanese, std::span<const TextPair> korean, std::span<const TextPair> dutch, std::span<const TextPair> polish,
    std::span<const TextPair> russian, std::span<const TextPair> hindi)
{
    return {{{AppLanguage::English, english}, {AppLanguage::Portuguese, portuguese}, {AppLanguage::Spanish, spanish},
        {AppLanguage::German, german}, {AppLanguage::Italian, italian}, {AppLanguage::French, french}, {AppLanguage::Chinese, chinese},
        {AppLanguage::ChineseTraditional, chineseTraditional}, {AppLanguage::Japanese, japanese}, {AppLanguage::Korean, korean},
        {AppLanguage::Dutch, dutch}, {AppLanguage::Polish, polish}, {AppLanguage::Russian, russian}, {AppLanguage::Hindi, hindi}}};
}

// A supplement's fourteen packed lists, given in lookup order, under their languages.
template <const auto& Packed>
std::span<const LanguagePairs> packedInLookupOrder()
{
    static_assert(std::size(Packed.count) == 14, "a supplement has one list a language");
    static const auto entries = [] {
        const auto& l = unpackedLists<Packed>();
        return inLookupOrder(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12], l[13]);
    }();
    return entries;
}

// Feature supplements: 14 language entries each, in lookup order.
std::span<const LanguagePairs> storageDiagnostics();
std::span<const LanguagePairs> batteryEfficiency();
std::span<const LanguagePairs> achievement();
std::span<const LanguagePairs> toolQueue();
std::span<const LanguagePairs> uninstallerUnverified();
std::span<const LanguagePairs> maintenanceNotice();
std::span<const LanguagePairs> automaticScanPermission();
std::span<const LanguagePairs> managerDrop();
std::span<const LanguagePairs> managerUnlock();
std::span<const LanguagePairs> managerMetrics();
std::span<const LanguagePairs> rankingPrivacy();
std::span<const LanguagePairs> updatePill();
std::span<const LanguagePairs> managerSuggestion();
std::span<const LanguagePairs> communitySuggestion();
std::span<const LanguagePairs> homebrewAdopt();
std::span<const LanguagePairs> managerReport();
std::span<const LanguagePairs> privacyFolder();
std::span<const LanguagePairs> privacyCleanupConfirmation();
std::span<const LanguagePairs> aiModelsConfirmation();
std::span<const LanguagePairs> settingsSupplement();
std::span<const LanguagePairs> selfUpdate();
std::span<const LanguagePairs> thinningFolders();
std::span<const LanguagePairs> cachesScreen();
std::span<const LanguagePairs> cleanupReport();
std::span<const LanguagePairs> countUnits();
std::span<const LanguagePairs> servicesProbes();
std::span<const LanguagePairs> cloudClients();
std::span<const LanguagePairs> privacyRunningBrowsers();
std::span<const LanguagePairs> shredderHardLinks();
std::span<const LanguagePairs> reasons();
std::span<const LanguagePairs> countSingulars();
std::span<const LanguagePairs> failureReasons();
std::span<const LanguagePairs> linuxTerms();
std::span<const LanguagePairs> servicesSwitch();
std::span<const LanguagePairs> figureStates();
std::span<const LanguagePairs> removalReasons();
std::span<const LanguagePairs> uncheckedStates();
std::span<const LanguagePairs> figuresTools();
std::span<const LanguagePairs> userFiles();
std::span<const LanguagePairs> desktopEntry();
std::span<const LanguagePairs> homeFigures();
std::span<const LanguagePairs> privacySending();
std::span<const LanguagePairs> package();
std::span<const LanguagePairs> screenDetails();
std::span<const LanguagePairs> walkMessages();
std::span<const LanguagePairs> walkScreens();
std::span<const LanguagePairs> privilegedSteps();
std::span<const LanguagePairs> unreadableFolder();
std::span<const LanguagePairs> outcomes();

// The single-text table for "manager_drop_failed_title".
std::span<const LanguageText> managerDropFailedTitles();

} // namespace sz::strings::source
