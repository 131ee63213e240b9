/*
 * Reads a site reply's file into memory and, for tests, makes a copy with one middle byte flipped.
 */
#include "fault_replies.h"

#include <fstream>
#include <iterator>

namespace tevano::site {

SiteReply InMemory(SiteReply reply) {
    if (reply.file.empty()) return reply;
    std::ifstream in(reply.file, std::ios::binary);
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    reply.file.clear();
    return reply;
}

SiteReply Tampered(SiteReply reply) {
    if (reply.status != 200) return reply;
    reply = InMemory(std::move(reply));
    // XOR with 1 keeps the length, so only content checks can catch the change.
    if (!reply.body.empty()) reply.body[reply.body.size() / 2] ^= 0x01;
    return reply;
}

}  // namespace tevano::site
