// The updater's inputs from the site: the signed release manifest and the release archive.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "release_archive.h"
#include "release_manifest.h"

// The raw bytes go to the manifest reader and then, written to disk, to the archive extractor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tevano::updater::ReadSignedManifest(text, tevano::updater::PublicKey{});
    const std::string archive = WriteInput("release.tar", data, size);
    const std::filesystem::path out = FuzzFolder() + "/out";
    // The output folder is emptied each run, so files from an earlier input cannot collide with
    // this one.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // Receives whatever names the extractor reports; nothing checks them here.
    std::vector<std::string> names;
    tevano::updater::ExtractArchive(archive, out, names);
    return 0;
}
