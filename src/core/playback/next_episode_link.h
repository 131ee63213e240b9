#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tevano {

// What is known of the episode after the one playing. The form keeps it as a text ("0" none
// asked or none to ask, "1" the series has no next one, "3" the request failed and a retry is
// due, else the next episode's link); that text is derived from the state here and parsed from
// it where it is set as a text.
class NextEpisodeLink {
public:
    enum class State { None, NoNext, RetryDue, Queued };

    NextEpisodeLink() = default;
    // The stored text; "" counts as none.
    NextEpisodeLink(std::string_view text);  // NOLINT: the form's text converts implicitly
    NextEpisodeLink(const char* text) : NextEpisodeLink(std::string_view(text)) {}
    NextEpisodeLink(const std::string& text) : NextEpisodeLink(std::string_view(text)) {}
    static NextEpisodeLink QueuedLink(std::string link);

    State state() const { return m_state; }
    // A next episode is resolved and waits to be played.
    bool Queued() const { return m_state == State::Queued; }
    // The queued episode's link; "" unless queued.
    const std::string& Link() const { return m_link; }
    std::string Text() const;

    bool operator==(const NextEpisodeLink& other) const = default;
    friend bool operator==(const NextEpisodeLink& a, std::string_view text) {
        return a.Text() == text;
    }
    friend bool operator==(const NextEpisodeLink& a, const char* text) {
        return a.Text() == text;
    }
    friend bool operator==(const NextEpisodeLink& a, const std::string& text) {
        return a.Text() == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const NextEpisodeLink& l) {
        return out << l.Text();
    }

private:
    State m_state = State::None;
    std::string m_link;
};

}  // namespace tevano
