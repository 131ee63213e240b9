/*
 * Parses the stored next-episode text into a state and writes it back. Each of "", "0", "1" and
 * "3" maps to its own state, and any other text is kept as the queued link.
 */
#include "core/playback/next_episode_link.h"

namespace tevano {

NextEpisodeLink::NextEpisodeLink(std::string_view text) {
    if (text.empty() || text == "0") {
        m_state = State::None;
    } else if (text == "1") {
        m_state = State::NoNext;
    } else if (text == "3") {
        m_state = State::RetryDue;
    } else {
        // Any other text, such as a link, is kept whole, and Text hands it back unchanged.
        m_state = State::Queued;
        m_link = std::string(text);
    }
}

NextEpisodeLink NextEpisodeLink::QueuedLink(std::string link) {
    NextEpisodeLink l;
    l.m_state = State::Queued;
    l.m_link = std::move(link);
    return l;
}

std::string NextEpisodeLink::Text() const {
    switch (m_state) {
        case State::None:
            return "0";
        case State::NoNext:
            return "1";
        case State::RetryDue:
            return "3";
        case State::Queued:
            return m_link;
    }
    // Reached only when m_state holds a value outside the four enumerators, which then reads as
    // none.
    return "0";
}

}  // namespace tevano
