// A list file of any content: its page, and every list operation on it.
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "core/lists/list_fields.h"
#include "core/lists/list_page.h"
#include "core/lists/play_lists.h"

// Each input is used both as list text, parsed directly, and as the content of both list files on
// which PlayLists then saves, adds and removes entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tevano::BuildListPage(text, "date.dat");
    tevano::BuildListPage(text, "date_f.dat");
    for (const auto& field : tevano::SplitFields(text)) tevano::ReadNumber(field);

    // WriteInput truncates, so edits made by an earlier run never carry into this one.
    WriteInput("date.dat", data, size);
    WriteInput("date_f.dat", data, size);
    tevano::PlayLists lists(FuzzFolder(), nullptr, nullptr);
    lists.SaveHistoryPosition(7, 42);
    lists.SaveLocalPosition("/m/a.webm", 3);
    lists.AddHistoryEntry(7, "%u6D4B", "e", "qvod", "http%3A//h/a.webm", 1, 2, 0);
    lists.AddLocalEntry("a", "/m/a.webm", 0);
    lists.RemoveListLine("date.dat", 2);
    // The input's first line, or all of it when there is no line break, as the entry to remove.
    lists.RemoveListEntry("date_f.dat", text.substr(0, text.find('\n')));
    return 0;
}
