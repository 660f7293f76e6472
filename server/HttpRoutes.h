#pragma once

#include <string>

#include "server/CloudFunctions.h"
#include "server/ServerLog.h"
#include "server/SessionStore.h"
#include "server/SocialNetwork.h"

namespace httplib {
class Server;
}

namespace server {

// The server's HTTP face (the routes are listed in server/README.md):
//   POST /functions/<Name>          the four functions: Authorization: Bearer <backend token>,
//                                   body {"data": ...}, reply {"result": ...}
//   POST /auth/signInWithSocialToken {"accessToken"} -> {"token", "userId", "displayName"}
//   POST /auth/signOut              ends the backend session of the bearer token
//   POST /social/login              {"name"} -> {"accessToken", "userId", "name"}
//   GET  /social/me?fields=id,name  and /social/<me|id>/picture?type=square&height=&width=
//   GET  /appVersionCheck/quillmere_android_google.txt
// Every failure is a non-2xx status with {"error": {"status", "message"}} and changes nothing.
class HttpRoutes {
public:
    HttpRoutes(CloudFunctions& functions, SessionStore& sessions, SocialNetwork& social,
               ServerLog& log, std::string latestVersion);

    void Install(httplib::Server& http);

private:
    CloudFunctions& functions_;
    SessionStore& sessions_;
    SocialNetwork& social_;
    ServerLog& log_;
    std::string latestVersion_;
};

}  // namespace server
