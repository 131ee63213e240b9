#pragma once

#include "site_router.h"

namespace tevano::site {

// The reply with its bytes read into the body (a file's too) and the middle byte changed: what
// a download altered on its way looks like. Error replies and empty bodies stay as they are.
SiteReply Tampered(SiteReply reply);

// The reply with its bytes read into the body (a file's too); "" when the file is unreadable.
SiteReply InMemory(SiteReply reply);

}  // namespace tevano::site
