#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "release_crypto.h"

namespace tevano::updater {

// A release as the site's signed manifest `update/release.txt` names it:
//   tevano-release 1
//   version 2.0
//   archive tevano-2.0.tar
//   size 123456
//   sha256 <64 hex digits>
//   signature <128 hex digits>
// The signature (Ed25519) covers every byte before the line "signature ...".
struct Release {
    std::string version;
    std::string archive;  // a plain file name under update/
    std::uint64_t size = 0;
    std::string sha256;
};

// The largest manifest and archive the updater takes.
inline constexpr size_t kMaxManifestBytes = 4096;
inline constexpr std::uint64_t kMaxArchiveBytes = 1ull << 30;

struct ManifestCheck {
    std::optional<Release> release;
    std::string problem;  // why there is none, in the user's words
};

// Checks the signature first, then the fields: nothing unsigned is ever read.
ManifestCheck ReadSignedManifest(std::string_view text, const PublicKey& key);

// The manifest text of a release, signed (for the release tool).
std::string SignedManifest(const Release& release, const SecretKey& key);

}  // namespace tevano::updater
