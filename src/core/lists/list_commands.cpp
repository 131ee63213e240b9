#include "core/lists/list_commands.h"

#include <vector>

#include "core/engine/engine_endpoint.h"
#include "core/files/text_file.h"
#include "core/lists/delete_download.h"
#include "core/lists/escape_text.h"
#include "core/lists/list_fields.h"
#include "core/lists/list_files.h"
#include "core/lists/strip_extension.h"
#include "core/lists/utf16_text.h"
#include "core/settings/qvod_config.h"
#include "core/web/link_protocol.h"

namespace tevano {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string EraseAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

std::string FieldOf(const std::string& line, size_t index) {
    const std::vector<std::string> fields = SplitFields(line);
    return index < fields.size() ? fields[index] : std::string();
}

// Which list is shown is judged only by the text of the tab caption.
bool LocalListShown(const BA1& form) { return Contains(form.tabs.qk.Caption, "列表"); }

}  // namespace

// Examples: 10 gives 5; 9 gives 4 because its half, 4, is even; 11 gives 6 because its half, 5, is
// odd. 4 gives 2, which is under 3, so the whole 4. 0 gives 0, so an empty name stays empty.
size_t DownloadPrefixLength(size_t nameLength) {
    const size_t half = nameLength / 2;
    size_t k = nameLength % 2 == 0 ? half : (half % 2 == 0 ? half : half + 1);
    return k < 3 ? nameLength : k;
}

ListCommands::ListCommands(BA1& form, ListCommandServices services)
    : m_form(form), m_services(std::move(services)) {
    // The handler holds this pointer, so the destructor must clear it before the object is gone.
    m_form.On("qk", ControlEventKind::Click, [this](const ControlEvent&) { qk_Click(); });
}

ListCommands::~ListCommands() { m_form.On("qk", ControlEventKind::Click, nullptr); }

bool ListCommands::Ask(const std::string& text) {
    // With no message box service the answer counts as No.
    return m_services.messages &&
           m_services.messages->Show(text, "提示：", MessageBox::Buttons::YesNo,
                                     MessageBox::Icon::Question) == MessageBox::Answer::Yes;
}

void ListCommands::Navigate(const std::string& url) {
    if (BrowserPane* pane = m_form.Pane(pane::Web3)) pane->Navigate(url);
}

std::string ListCommands::DownloadFolder() {
    // The engine folder is read from the settings once and kept on the form for later calls.
    if (m_form.QvodFolder.empty()) m_form.QvodFolder = m_form.Settings().EngineFolder();
    return ReadDownloadFolder(EngineDataFolder(m_form.QvodFolder));
}

void ListCommands::qk_Click() {
    m_form.tabs.qk.ForeColor = 0x5A5A5A;
    // On the local list the label clears that list after asking; otherwise it pops up the c_fie
    // menu at 0,0.
    if (LocalListShown(m_form)) {
        if (Ask("确定要删除全部[本地播放]列表吗？"))
            m_form.Lists().ClearList(PlayLists::kLocalFile);
        return;
    }
    if (m_services.c_fie) m_services.c_fie->Popup(0, 0);
}

void ListCommands::qk_xl() {
    if (LocalListShown(m_form)) return;
    if (Ask("确定要删除全部[历史观看]列表吗？")) m_form.Lists().ClearList(PlayLists::kHistoryFile);
}

void ListCommands::M_M3_oncontextmenu(const std::string& href) {
    // Only history row links are remembered; a right-click elsewhere keeps the previous
    // ContextLink.
    if (!Contains(href, "open://")) return;
    ContextLink = href;
    if (m_services.webc) m_services.webc->Popup(0, 0);
}

void ListCommands::qk_xw() {
    const std::string folder = DownloadFolder();
    if (!ListFiles(folder, "*.*").empty()) {
        // A window on top would hide the file manager.
        if (m_form.npc(4).ToolTipText == "取消置顶") m_form.npc_Click(4);
        if (m_services.launcher) m_services.launcher->Open(folder);
        return;
    }
    if (m_services.messages) {
        m_services.messages->Show("路径" + folder + "还没有任何影片。", m_form.Caption,
                                  MessageBox::Buttons::Ok, MessageBox::Icon::None);
    }
}

void ListCommands::CCC() {
    if (Contains(ContextLink, "//")) Navigate(ContextLink);
}

void ListCommands::ddd() {
    if (Contains(ContextLink, "//")) Navigate("delk://" + EraseAll(ContextLink, "open://"));
}

void ListCommands::eee() {
    if (!Contains(ContextLink, "//")) return;
    std::string n = EraseAll(EraseAll(ContextLink, "open://"), "delk://");
    if (!n.empty() && n.back() == '/') n.pop_back();

    std::string record;
    int line = 0;
    // Line n counts from 1 over the whole history file, the same numbering BuildListPage writes
    // into the links. A number that does not parse or is out of range leaves record empty.
    if (ParseInt32(n, line) && line > 0) {
        if (const auto content = ReadFileBytes(m_form.Lists().PathOf(PlayLists::kHistoryFile))) {
            const std::vector<std::string> lines = SplitLines(*content);
            if (static_cast<size_t>(line) <= lines.size()) record = lines[line - 1];
        }
    }
    // Field 4 of a history record is its address. Only an address that itself holds "|" yields a
    // name: its field 2, unescaped, with the extension stripped. Otherwise name stays empty and
    // the entry is only removed from the list.
    const std::string address = UnescapeText(FieldOf(record, 4));
    std::u16string name;
    if (Contains(address, "|"))
        name = Utf8ToUtf16(StripExtension(UnescapeText(FieldOf(address, 2))));
    // The prefix is counted in UTF-16 units, the same units the file names are compared in below.
    const size_t k = DownloadPrefixLength(name.size());
    name.resize(k);
    if (name.empty()) return Navigate("delk://" + n);

    const std::string folder = DownloadFolder();
    std::vector<std::string> matches;
    for (const std::string& file : ListFiles(folder, "*.*")) {
        const std::u16string units = Utf8ToUtf16(file);
        // A file matches when its name starts with the prefix, compared unit by unit, so the test
        // is case-sensitive.
        if (units.size() >= k && units.compare(0, k, name) == 0) matches.push_back(file);
    }
    if (matches.empty()) return Navigate("delk://" + n);

    std::string question = "确定要删除 [" + folder + "] 下面的这些文件吗？\r\n\r\n";
    for (const std::string& file : matches) question += file + "\r\n";
    const bool yes = m_services.messages &&
                     m_services.messages->Show(question, "提示：", MessageBox::Buttons::YesNo,
                                               MessageBox::Icon::None) == MessageBox::Answer::Yes;
    if (yes) {
        // The set of files held open by processes under procRoot is taken once and handed to every
        // delete.
        const std::set<std::string> open = FilesOpenByProcesses(m_services.procRoot);
        bool failed = false;
        for (const std::string& file : matches) {
            const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
            if (!DeleteDownloadedFile(dir + file, open)) failed = true;
        }
        // One failed file is enough for a single tray warning.
        if (failed) m_form.Tray().TrayBalloon(kDeleteFailed, m_form.Caption);
    } else if (!ListFiles(folder, "*.*").empty() && m_services.launcher) {
        m_services.launcher->Open(folder);
    }
    Navigate("delk://" + n);
}

}  // namespace tevano
