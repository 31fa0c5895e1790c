#pragma once

// The checks every update package passes before it is installed, kept free of Qt so the
// privileged helper shares them: its SHA-256 and its Ed25519 signature by the key the program
// was built with. Through OpenSSL's libcrypto.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace sz::updatesig {

using PublicKey = std::array<unsigned char, 32>;
using Signature = std::array<unsigned char, 64>;

// Standard base64 (padding required, no white space); nothing for anything else.
std::optional<std::string> decodeBase64(std::string_view text);
// A key given as the base64 of its 32 bytes; nothing when it is not exactly that.
std::optional<PublicKey> parsePublicKey(std::string_view base64);
std::optional<Signature> parseSignature(std::string_view base64);

// The lower-case hex SHA-256 of the bytes.
std::string sha256Hex(const void* data, std::size_t size);

// The same over bytes that arrive in pieces (a download as it is written).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(const void* data, std::size_t size);
    // The digest of everything added; empty when the hash could not be computed. Ends the hash.
    std::string hexDigest();

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_ctx;
    bool m_ok = false;
};

// Whether `signature` is the key's Ed25519 signature of the bytes.
bool verifyEd25519(const void* data, std::size_t size, const Signature& signature, const PublicKey& key);

// The same over the whole of the open regular file `fd`, mapped rather than read into memory
// (Ed25519 signs the message whole, so it cannot be checked piece by piece).
bool verifyEd25519File(int fd, const Signature& signature, const PublicKey& key);

} // namespace sz::updatesig
