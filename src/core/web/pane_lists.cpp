// The links of the two list pages: "open://n" plays line n of the list, "delk://n" removes it.
#include <string>

#include "core/files/text_file.h"
#include "core/lists/escape_text.h"
#include "core/lists/fit_to_width.h"
#include "core/lists/play_lists.h"
#include "core/web/link_protocol.h"
#include "core/web/pane_events.h"

namespace tevano {

namespace {

// This is a case-sensitive prefix test, unlike IsAppScheme's. A url shorter than the prefix
// compares unequal.
bool StartsWith(const std::string& url, std::string_view prefix) {
    return url.compare(0, prefix.size(), prefix) == 0;
}

// A non-number yields 0, and 0 is also what callers treat as "no line".
long long LineNumber(std::string_view text) {
    int n = 0;
    return ParseInt32(text, n) ? n : 0;
}

}  // namespace

// The list is picked by whether the qk tab caption contains that text: if it does, the local file;
// otherwise the history file. It is checked on every call.
std::string PaneEvents::ShownListFile() const {
    return m_form.tabs.qk.Caption.find("列表") != std::string::npos ? PlayLists::kLocalFile
                                                               : PlayLists::kHistoryFile;
}

bool PaneEvents::Web4_BeforeNavigate2(const std::string& url) {
    // The history and local pages are redirected here only for open and delete links, which Web3
    // then handles.
    if (!StartsWith(url, kOpenScheme) && !StartsWith(url, kDeleteScheme)) return false;
    Navigate(Web3, url);
    return true;
}

bool PaneEvents::Web3_BeforeNavigate2(const std::string& url) {
    if (StartsWith(url, kDeleteScheme)) {
        std::string number = SchemePayload(url, kDeleteScheme, false);
        std::erase(number, '/');
        // Line 0 or no number names no line.
        if (const long long n = LineNumber(number); n > 0) {
            m_form.Lists().RemoveListLine(ShownListFile(), n);
        }
        return true;
    }
    if (StartsWith(url, kOpenScheme)) {
        OpenListEntry(url);
        return true;
    }
    return false;
}

void PaneEvents::OpenListEntry(const std::string& url) {
    if (m_services.QvodC && !m_services.QvodC->Url().empty()) m_form.bo_but_Click(1);
    // The trailing "/" is dropped. n counts from 1.
    const long long n = LineNumber(SchemePayload(url, kOpenScheme, true));
    const std::string file = ShownListFile();
    const auto content = ReadFileBytes(m_form.Lists().PathOf(file));
    // An unreadable list opens nothing, but bo_but_Click(1) has already run by then.
    if (!content) return;
    const auto lines = SplitLines(*content);
    // Only a page older than its list names a line that is not there: nothing to open.
    if (n < 1 || n > static_cast<long long>(lines.size())) return;
    // Lines count from 1: n = 1 reads lines[0].
    const std::string& entry = lines[n - 1];
    if (file == PlayLists::kLocalFile) {
        // A missing local file stops the open before any tab or pane change.
        if (!OpenLocalEntry(entry)) return;
    } else {
        OpenHistoryEntry(entry);
    }
    // Tab 6 is selected only when P5 is hidden and the caption lacks the list text.
    if (!m_form.tabs.P5.Visible && m_form.tabs.qk.Caption.find("列表") == std::string::npos) {
        m_form.npc_Click(6);
    }
    // A local entry always leaves WebPlayerMode at 0. A history entry of a kind other than "qvod"
    // sets it to 1.
    if (m_form.playback.WebPlayerMode != 0) {
        m_form.video.Web2.Visible = true;
        // The web player shows only with its container in the player's place.
        ShowWebPlayer();
    } else {
        Navigate(Web2, "about:blank");
    }
}

bool PaneEvents::OpenLocalEntry(const std::string& entry) {
    // A local line is "name|path|position". Missing fields read as "", and a missing path fails
    // FileExists.
    const auto f = SplitFields(entry, "|");
    const std::string name = FieldAt(f, 0);
    const std::string path = FieldAt(f, 1);
    if (!FileExists(path)) {
        if (m_services.messages) {
            m_services.messages->Show(path + "不存在", m_form.Caption, MessageBox::Buttons::Ok,
                                      MessageBox::Icon::None);
        }
        // By its text: the box is modal, and a hand-over meanwhile may have moved the line.
        m_form.Lists().RemoveListEntry(PlayLists::kLocalFile, entry);
        return false;
    }
    if (m_services.QvodC) {
        m_services.QvodC->SetUrl(path);
        m_services.QvodC->Play();
    }
    m_form.Timer1.Enabled = true;
    m_form.video.SetItemName(FitToWidth(UnescapeText(name), 30));
    m_form.UpdateTitleAd();
    PlaybackContext& pc = m_form.playback;
    pc.ResumeDone = 0;
    // The resume position comes from the third field, or 0 when it is absent or no number.
    pc.ResumePosition = Int32Or0(FieldAt(f, 2));
    pc.EpisodeKey = "0";
    pc.NextEpisodeLink = "0";
    pc.NextEpisodeUrl = "0";
    pc.NextBufferStarted = 0;
    pc.ItemKey = path;
    // A local entry marks ItemList 2, while history and catalogue plays mark 1.
    pc.ItemList = 2;
    pc.WebPlayerMode = 0;
    return true;
}

void PaneEvents::OpenHistoryEntry(const std::string& entry) {
    // A history line is id|title|episode|kind|address|source|index|position, with title, episode
    // and a "qvod" address stored escaped.
    const auto f = SplitFields(entry, "|");
    const std::string id = FieldAt(f, 0);
    const std::string title = FieldAt(f, 1);
    const std::string episode = UnescapeText(FieldAt(f, 2));
    const std::string kind = FieldAt(f, 3);
    const std::string address = FieldAt(f, 4);
    PlaybackContext& pc = m_form.playback;
    if (kind != "qvod") {
        pc.WebPlayerMode = 1;
        pc.ItemKey = "0";
        // For the web player, the address goes into the page as stored, and the resume fields are
        // left as they were.
        Navigate(Web2, m_form.Addresses().BaseUrl + "play.htm?" + kind + "$$$" + address);
    } else {
        // false: unlike PlayItem, the stored engine folder is not read here.
        StartTerminalIfMissing(false);
        if (m_services.QvodC) {
            m_services.QvodC->SetUrl(UnescapeText(address));
            m_services.QvodC->Play();
        }
        if (!m_form.Timer1.Enabled) m_form.Timer1.Enabled = true;
        pc.ResumeDone = 0;
        pc.ResumePosition = Int32Or0(FieldAt(f, 7));
        // The key is built from the stored fields, with the title still in escaped form.
        pc.EpisodeKey = id + "-" + FieldAt(f, 5) + "-" + FieldAt(f, 6) + "-" + title;
        pc.NextEpisodeLink = "0";
        pc.NextBufferStarted = 0;
        pc.NextEpisodeUrl = "0";
        pc.ItemKey = id;
        pc.WebPlayerMode = 0;
        if (!m_form.video.PlayerShown()) {
            m_form.video.ShowPlayer(true);
        }
    }
    m_form.video.SetItemName(FitToWidth(UnescapeText(title), 30) + "-" + episode);
    m_form.UpdateTitleAd();
    if (m_form.SidePageError == 1) m_form.SidePageError = 0;
    // For both kinds, the side pane opens the show's page for the entry's id.
    Navigate(Web5, m_form.Addresses().BaseUrl + "show.asp?id=" + id);
    m_form.playback.ItemList = 1;
}

}  // namespace tevano
