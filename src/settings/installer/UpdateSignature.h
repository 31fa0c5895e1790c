#pragma once

// The checks every update package passes before it is installed, kept free of Qt so the
// privileged helper shares them: its SHA-256 and its Ed25519 signature by the key the program
// was built with. Through OpenSSL's libcrypto.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Whether `signature` is the key's Ed25519 signature of the bytes.
bool verifyEd25519(const void* data, std::size_t size, const Signature& signature, const PublicKey& key);

} // namespace sz::updatesig
