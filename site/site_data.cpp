/*
 * Gets a site's data folder ready on disk, creating the pieces that are missing and never
 * overwriting existing ones.
 */
#include "site_data.h"

#include <fstream>
#include <stdexcept>

#include "catalogue.h"
#include "sample_catalogue.h"

namespace tevano::site {

void PrepareDataFolder(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "media");
    std::filesystem::create_directories(dir / "update");
    std::filesystem::path manifest = dir / "wen.txt";
    if (!std::filesystem::exists(manifest)) {
        std::ofstream out(manifest, std::ios::binary);
        // A failed write throws, so startup ends instead of going on without the manifest.
        out << "0====0====0====0====1.0";
        if (!out) throw std::runtime_error("cannot write " + manifest.string());
    }
    std::filesystem::path db = dir / "site.db";
    if (!std::filesystem::exists(db)) {
        // The compiled-in sample is parsed only when site.db is absent.
        Catalogue::Create(db.string(), ParseCatalogueTsv(SampleCatalogueTsv()));
    }
}

}  // namespace tevano::site
