/*
 * Wraps libsodium for releases: Ed25519 key pairs, detached signatures and their check, lower-case
 * hex conversion, and a streamed SHA-256 of a file. Each function that calls libsodium runs
 * InitSodium first, so callers need no set-up.
 */
#include "release_crypto.h"

#include <sodium.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tevano::updater {

namespace {

// sodium_init runs once, on the first call, as a function-local static; if it failed, every call
// throws.
void InitSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Only lower-case digits are accepted, matching ToHex, so "AB" makes FromHex refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

KeyPair MakeKeyPair() {
    InitSodium();
    KeyPair pair;
    crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data());
    return pair;
}

Signature Sign(std::string_view message, const SecretKey& key) {
    InitSodium();
    Signature signature;
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         key.data());
    return signature;
}

bool Verify(std::string_view message, const Signature& signature, const PublicKey& key) {
    InitSodium();
    return crypto_sign_verify_detached(signature.data(),
                                       reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), key.data()) == 0;
}

// High nibble first: the byte 0x3f becomes "3f"; the output has exactly 2 × size characters.
std::string ToHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

template <size_t N>
std::optional<std::array<unsigned char, N>> FromHex(std::string_view text) {
    // Exactly two characters a byte: 64 for a 32-byte key, 128 for a 64-byte signature.
    if (text.size() != N * 2) return std::nullopt;
    std::array<unsigned char, N> bytes{};
    for (size_t i = 0; i < N; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

// Instantiated for the two sizes the header declares extern.
template std::optional<PublicKey> FromHex<32>(std::string_view);
template std::optional<Signature> FromHex<64>(std::string_view);

std::optional<std::string> FileSha256(const std::filesystem::path& file) {
    InitSodium();
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<char> buffer(1 << 16);
    // The last read stops short and fails the stream, but gcount still reports its bytes, so they
    // are hashed before the loop ends.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) {
            crypto_hash_sha256_update(&state, reinterpret_cast<unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(got));
        }
    }
    // End of file sets only eof and fail; bad means a read error.
    if (in.bad()) return std::nullopt;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return ToHex(digest, sizeof digest);
}

}  // namespace tevano::updater
