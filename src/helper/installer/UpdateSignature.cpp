#include "UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

#include <sys/mman.h>
#include <sys/stat.h>

namespace sz::updatesig {

std::optional<std::string> decodeBase64(std::string_view text)
{
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(
        reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t pad = 0;
    if (text.back() == '=')
        ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        ++pad;
    out.resize(std::size_t(n) - pad);
    return out;
}

namespace {
template <std::size_t N>
std::optional<std::array<unsigned char, N>> fixed(std::string_view base64)
{
    const auto bytes = decodeBase64(base64);
    if (!bytes || bytes->size() != N)
        return std::nullopt;
    std::array<unsigned char, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<unsigned char>((*bytes)[i]);
    return out;
}
} // namespace

std::optional<PublicKey> parsePublicKey(std::string_view base64) { return fixed<32>(base64); }
std::optional<Signature> parseSignature(std::string_view base64) { return fixed<64>(base64); }

namespace {
std::string hexOf(const unsigned char* digest, unsigned int length)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}
} // namespace

std::string sha256Hex(const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return hexOf(digest, length);
}

void Sha256::Free::operator()(evp_md_ctx_st* ctx) const { EVP_MD_CTX_free(ctx); }

Sha256::Sha256() : m_ctx(EVP_MD_CTX_new()) { m_ok = m_ctx && EVP_DigestInit_ex(m_ctx.get(), EVP_sha256(), nullptr) == 1; }

Sha256::~Sha256() = default;

void Sha256::add(const void* data, std::size_t size) { m_ok = m_ok && EVP_DigestUpdate(m_ctx.get(), data, size) == 1; }

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_ok || EVP_DigestFinal_ex(m_ctx.get(), digest, &length) != 1)
        return {};
    m_ok = false;
    return hexOf(digest, length);
}

bool verifyEd25519File(int fd, const Signature& signature, const PublicKey& key)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    if (st.st_size == 0)
        return verifyEd25519("", 0, signature, key);
    const std::size_t size = std::size_t(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED)
        return false;
    ::madvise(map, size, MADV_SEQUENTIAL);
    const bool ok = verifyEd25519(map, size, signature, key);
    ::munmap(map, size);
    return ok;
}

bool verifyEd25519(const void* data, std::size_t size, const Signature& signature, const PublicKey& key)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), &EVP_PKEY_free);
    if (!pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), static_cast<const unsigned char*>(data), size) == 1;
}

} // namespace sz::updatesig
