// Writes DIR/site.db with a generated catalogue of N titles (default 100 000): two thirds films,
// one third series of one or two sources with ten episodes each, Chinese and Latin titles.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue.h"

namespace {

const char* kHan[] = {"星", "河", "山", "城", "雾", "夜", "长", "安", "江", "湖", "小", "厨",
                      "青", "春", "海", "风", "云", "月", "光", "影", "梦", "龙", "虎", "花",
                      "雪", "天", "地", "人", "心", "路", "家", "国", "爱", "恋", "战", "王"};
const char* kLatin[] = {"night",  "harbour", "paper",  "kites",  "blue",   "river",
                        "silent", "storm",   "garden", "winter", "city",   "lights",
                        "shadow", "empire",  "last",   "dawn",   "keeper", "journey",
                        "stone",  "glass",   "fire",   "ocean",  "secret", "road"};
const char* kActors[] = {"林晓",     "陈默",     "王雨",      "周航",     "赵一鸣", "Ada Brooks",
                         "Tom Hale", "Mia Chen", "Sam Ortiz", "Leo Park", "李想",   "孙悦"};
const char* kTags[] = {"科幻",  "冒险",   "悬疑",     "剧情",   "喜剧",        "动作",
                       "drama", "comedy", "thriller", "family", "documentary", "古装"};

// Each call takes one draw, modulo the array's size, from the shared generator, so the catalogue
// depends on the order of every call below.
template <size_t N>
const char* Pick(const char* (&list)[N], std::mt19937& rng) {
    return list[rng() % N];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [TITLES]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // atol gives 0 for a non-number, which leaves the loop empty and writes a catalogue with no
    // titles.
    long count = argc > 2 ? std::atol(argv[2]) : 100000;
    std::filesystem::create_directories(dir);
    // Any site.db from an earlier run is removed before Create writes the new one.
    std::filesystem::remove(dir / "site.db");

    using namespace tevano::site;
    // The fixed seed makes runs with the same count give the same catalogue; adding, removing or
    // reordering a draw changes every later title.
    std::mt19937 rng(20261212);
    CatalogueData data;
    for (long id = 1; id <= count; ++id) {
        Title t;
        t.id = id;
        // One draw picks the script: Han titles get 2 + draw % 4, so two to five, characters;
        // Latin titles get two words with the first letter capitalised.
        if (rng() % 2) {
            int length = 2 + static_cast<int>(rng() % 4);
            for (int k = 0; k < length; ++k) t.title += Pick(kHan, rng);
        } else {
            t.title = std::string(Pick(kLatin, rng)) + " " + Pick(kLatin, rng);
            t.title[0] = static_cast<char>(std::toupper(t.title[0]));
        }
        // The id suffix keeps titles distinct when the random parts repeat, e.g. id 42 ends in "
        // 42".
        t.title += " " + std::to_string(id);
        t.actors = std::string(Pick(kActors, rng)) + " " + Pick(kActors, rng);
        t.tags = std::string(Pick(kTags, rng)) + " " + Pick(kTags, rng);
        t.description = "Generated title " + std::to_string(id);
        // Every third id is a series with 1 + id % 2 sources of ten episodes each. For 100 000
        // titles that is 33 333 series and 50 000 sources, so 500 000 episodes. The last field is
        // false only for the tenth episode.
        if (id % 3 == 0) {
            t.type = TitleType::Series;
            int sources = 1 + static_cast<int>(id % 2);
            for (int s = 1; s <= sources; ++s) {
                data.sources.push_back({id, s, "线路" + std::to_string(s), "qvod"});
                for (int e = 0; e < 10; ++e) {
                    data.episodes.push_back({id, s, e, "第" + std::to_string(e + 1) + "集",
                                             "s202-e" + std::to_string(e + 1) + ".webm", e < 9});
                }
            }
        } else {
            // Every film points at the same media file.
            t.type = TitleType::Film;
            t.kind = "qvod";
            t.media = "film-101.webm";
        }
        data.titles.push_back(std::move(t));
    }
    Catalogue::Create((dir / "site.db").string(), data);
    std::printf("%ld titles, %zu episodes in %s\n", count, data.episodes.size(),
                (dir / "site.db").c_str());
    return 0;
}
