#pragma once

#include <httplib.h>

#include <string>

#include "engine/swarm_session.h"

namespace tevano::engine {

// The engine's orders over loopback http; every request carries the token as "token=":
//   /add?address=<item address>   adds the item; answers its info-hash
//   /status?hash=<info-hash>      "<thousandths held> <KB/s> <state>"; with &wait=<ms> and
//                                 &unlike=<state>, not before the state differs or the wait
//                                 (up to 2 s) passed
//   /stream?hash=<info-hash>      the item's file, answering byte ranges as its pieces arrive
class ControlServer {
public:
    ControlServer(SwarmSession& session, std::string token);

    // Binds a free loopback port; 0 when none could be bound.
    int Bind();
    // Serves until Stop.
    void Listen();
    void Stop();

private:
    SwarmSession& m_session;
    std::string m_token;
    httplib::Server m_server;
};

}  // namespace tevano::engine
