#pragma once

#include <string>
#include <vector>

namespace tevano {

// The program's settings in `config.dll`, by meaning. Every read goes to the file afresh (the
// settings dialog and a hand edit change it under a running program); a key that is missing
// or no number reads as 0.
class ProgramSettings {
public:
    explicit ProgramSettings(std::string file) : m_file(std::move(file)) {}

    // The options of [S_q] with the value a first run writes. Start-up writes that value again
    // over one that is unusable: no number or 0, and for "ts" anything but 1 or 2.
    struct Option {
        const char* key;
        const char* firstRun;
    };
    static const std::vector<Option>& Options();
    static bool Usable(const std::string& key, const std::string& value);

    // The close button: 1 asks (then 3 remembers the answer), 2 does what `QuitOnClose` says.
    int CloseAction() const { return Number("ts"); }
    // 1 quits on close, anything else hides to the tray.
    int QuitOnClose() const { return Number("quit"); }
    bool KillEngineAtQuit() const { return Number("qvodk") == 2; }
    // Whether a running stand-alone player is left alone by the process check.
    bool LeavePlayerRunning() const { return Number("qvodqi") == 1; }
    bool RememberWindowSize() const { return Number("s_size") == 2; }
    int StoredWidthTwips() const { return Number("h_w"); }
    int StoredHeightTwips() const { return Number("h_h"); }
    // Whether the next episode of a series is resolved and pre-buffered while one plays.
    bool ResolveNextEpisode() const { return Number("s_h") == 2; }
    // Whether a resolved next episode starts by itself at the end of the one before.
    bool PlayNextEpisode() const { return Text("s_bo", "0") == "2"; }
    bool Balloons() const { return Number("s_pao") == 2; }
    // Whether the playing item's progress is stored while it plays, not only when it stops.
    bool KeepProgress() const { return Number("s_jd") == 2; }
    // The download engine's folder as last learned; "" when not known.
    std::string EngineFolder() const;
    // The machine identifier stored at first run; "0" when none.
    std::string MachineName() const { return ReadSection("user", "Name", "0"); }

    const std::string& File() const { return m_file; }

    // The settings' number rule: a leading integer (sign and digits), 0 for none or one out of
    // the 32-bit range.
    static int ToNumber(const std::string& text);

private:
    int Number(const char* key) const { return ToNumber(Text(key, "0")); }
    std::string Text(const char* key, const char* fallback) const;
    std::string ReadSection(const char* section, const char* key, const char* fallback) const;

    std::string m_file;
};

}  // namespace tevano
