#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tevano::updater {

// Ed25519 keys and signatures (libsodium).
using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;
using Signature = std::array<unsigned char, 64>;

struct KeyPair {
    PublicKey publicKey;
    SecretKey secretKey;
};

KeyPair MakeKeyPair();
Signature Sign(std::string_view message, const SecretKey& key);
bool Verify(std::string_view message, const Signature& signature, const PublicKey& key);

// Lower-case hex and back; nothing for text that is not hex of exactly `size` bytes.
std::string ToHex(const unsigned char* data, size_t size);
template <size_t N>
std::string ToHex(const std::array<unsigned char, N>& bytes) {
    return ToHex(bytes.data(), N);
}
template <size_t N>
std::optional<std::array<unsigned char, N>> FromHex(std::string_view text);

// The SHA-256 of a file's bytes as lower-case hex; nothing when it cannot be read.
std::optional<std::string> FileSha256(const std::filesystem::path& file);

// Declared for the sizes used.
extern template std::optional<PublicKey> FromHex<32>(std::string_view);
extern template std::optional<Signature> FromHex<64>(std::string_view);

}  // namespace tevano::updater
