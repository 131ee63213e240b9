/*
 * Parses and produces the signed release manifest. ReadSignedManifest splits the text at its last
 * signature line and verifies the signature over everything before it. Only after that does it
 * read the header and the four name-value lines into a Release. SignedManifest writes the same
 * layout and signs exactly the bytes the reader will verify.
 */
#include "release_manifest.h"

#include <charconv>
#include <map>

namespace tevano::updater {

namespace {

constexpr std::string_view kHeader = "tevano-release 1\n";
constexpr std::string_view kSignature = "signature ";

// Only letters, digits, '.', '-' and '_' are allowed, at most 100 of them, and never "." or "..".
// With no slash, an archive name cannot point outside the folder it is joined to.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Lowercase only: "2.0-beta" passes, "2.0-Beta" does not.
bool IsVersion(std::string_view version) {
    if (version.empty() || version.size() > 32) return false;
    for (char c : version) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool IsSha256(std::string_view hex) {
    if (hex.size() != 64) return false;
    for (char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

ManifestCheck Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

ManifestCheck ReadSignedManifest(std::string_view text, const PublicKey& key) {
    const std::string bad = "升级信息无效或签名不符，没有作任何更改。";
    if (text.size() > kMaxManifestBytes) return Refused(bad);
    // The last "\nsignature " wins, so a signature-like line earlier in the text stays inside what
    // is verified. The signed part keeps that newline, so it ends with the sha256 line's "\n".
    const size_t at = text.rfind("\n" + std::string(kSignature));
    if (at == std::string_view::npos) return Refused(bad);
    const std::string_view signed_part = text.substr(0, at + 1);
    std::string_view hex = text.substr(at + 1 + kSignature.size());
    // One trailing newline is allowed. What remains must be exactly the 128 hex digits of a
    // 64-byte signature.
    if (!hex.empty() && hex.back() == '\n') hex.remove_suffix(1);
    const std::optional<Signature> signature = FromHex<64>(hex);
    if (!signature || !Verify(signed_part, *signature, key)) return Refused(bad);

    // Signed: now the fields, each once, nothing else.
    if (signed_part.substr(0, kHeader.size()) != kHeader) return Refused(bad);
    std::map<std::string, std::string, std::less<>> fields;
    std::string_view rest = signed_part.substr(kHeader.size());
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) return Refused(bad);
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) return Refused(bad);
        // emplace refuses a name seen twice, so "version 1\nversion 2\n" is refused rather than
        // letting one of the two win.
        if (!fields.emplace(std::string(line.substr(0, space)), std::string(line.substr(space + 1)))
                 .second) {
            return Refused(bad);
        }
    }
    // There must be four distinct names. Any name other than version, archive, size or sha256
    // leaves one of those missing, which operator[] then reads as empty and the checks below
    // refuse.
    if (fields.size() != 4) return Refused(bad);
    Release release;
    release.version = fields["version"];
    release.archive = fields["archive"];
    release.sha256 = fields["sha256"];
    const std::string& size = fields["size"];
    // from_chars must consume the whole text: "12a" stops at 'a' and is refused. So are 0 and
    // anything over kMaxArchiveBytes (1 GiB).
    auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), release.size);
    if (error != std::errc() || end != size.data() + size.size() || size.empty() ||
        release.size == 0 || release.size > kMaxArchiveBytes || !IsVersion(release.version) ||
        !IsPlainName(release.archive) || !IsSha256(release.sha256)) {
        return Refused(bad);
    }
    return {release, ""};
}

std::string SignedManifest(const Release& release, const SecretKey& key) {
    std::string text(kHeader);
    text += "version " + release.version + "\n";
    text += "archive " + release.archive + "\n";
    text += "size " + std::to_string(release.size) + "\n";
    text += "sha256 " + release.sha256 + "\n";
    text += std::string(kSignature) + ToHex(Sign(text, key)) + "\n";
    return text;
}

}  // namespace tevano::updater
