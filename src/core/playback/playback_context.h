#pragma once

#include <string>

#include "core/playback/next_episode_link.h"

namespace tevano {

// The main window's playback variables. String values use "0" for "none"; see the users for
// the status codes "1" and "3".
struct PlaybackContext {
    int WebPlayerMode = 0;         // 1 while the item plays in the web player pane
    std::string ItemKey = "0";     // history index or local path of the current item
    int ItemList = 0;              // 1 history list, 2 local-file list
    int LastPosition = 0;          // seconds, last position seen by the status monitor
    int ResumePosition = 0;        // seconds to resume at once the item plays
    int ResumeDone = 0;            // 1 once the resume seek was made
    std::string EpisodeKey = "0";  // id-source-index-title of a series episode
    tevano::NextEpisodeLink NextEpisodeLink;
    std::string NextEpisodeUrl = "0";
    int NextBufferStarted = 0;
    int RetryTicks = 0;

    // A new item starts: nothing to resume, no series episode, nothing known of a next one.
    void ForgetItemProgress() {
        ResumeDone = 0;
        ResumePosition = 0;
        EpisodeKey = "0";
        NextEpisodeLink = "0";
        NextEpisodeUrl = "0";
        NextBufferStarted = 0;
    }
};

}  // namespace tevano
