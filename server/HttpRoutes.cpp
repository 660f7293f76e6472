/*
 * Binds URL paths to the function, session and social services and turns their results into HTTP
 * replies. Most handlers run inside one wrapper that maps exceptions to error replies, so they
 * simply throw and set content as their last step. Backend tokens open the function routes and
 * sign-out, social tokens open the social reads, and the backend sign-in exchanges the second kind
 * for the first. The handlers hold a pointer to this object, which must therefore outlive the
 * server's use of them.
 */
#include "server/HttpRoutes.h"

#include <httplib.h>

#include <optional>
#include <utility>

#include "server/FunctionError.h"
#include "server/StorageError.h"

namespace server {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kJson = "application/json";

// Sets status and body together from one kind, so the number and the word cannot disagree. The
// ordered JSON keeps status ahead of message.
void SendError(httplib::Response& res, FailureKind kind, const std::string& message) {
    ordered_json body;
    body["error"]["status"] = StatusWordOf(kind);
    body["error"]["message"] = message;
    res.status = HttpStatusOf(kind);
    res.set_content(body.dump(), kJson);
}

// The reverse of HttpStatusOf, for statuses that httplib chose itself. A status without a kind of
// its own, such as 405, counts as Internal.
FailureKind KindOfStatus(int status) {
    switch (status) {
        case 400:
            return FailureKind::InvalidArgument;
        case 401:
            return FailureKind::Unauthenticated;
        case 404:
            return FailureKind::NotFound;
        case 413:
            return FailureKind::PayloadTooLarge;
        case 503:
            return FailureKind::Unavailable;
        default:
            return FailureKind::Internal;
    }
}

// The token of "Authorization: Bearer <token>", or empty.
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // A header no longer than the scheme has no token after it. This also keeps the loop below
    // from reading past the header's end.
    if (header.size() <= scheme.size()) {
        return {};
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        // The scheme's case does not matter: "bearer abc" and "Bearer abc" both give "abc". The
        // casts are needed because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(header[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i]))) {
            return {};
        }
    }
    return header.substr(scheme.size());
}

// An empty body is a parse error too, so even a function without an argument needs at least {} as
// its body. Without the translation, bad JSON would be answered as a 500.
json ParseBody(const httplib::Request& req) {
    try {
        return json::parse(req.body);
    } catch (const json::parse_error&) {
        throw FunctionError(FailureKind::InvalidArgument, "the body is not JSON");
    }
}

// Tells an absent parameter (nullopt) from one given without a value (an empty string).
std::optional<std::string> Param(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) {
        return std::nullopt;
    }
    return req.get_param_value(name);
}

}  // namespace

HttpRoutes::HttpRoutes(CloudFunctions& functions, SessionStore& sessions, SocialNetwork& social,
                       ServerLog& log, std::string latestVersion)
    : functions_(functions),
      sessions_(sessions),
      social_(social),
      log_(log),
      latestVersion_(std::move(latestVersion)) {}

void HttpRoutes::Install(httplib::Server& http) {
    // Every handler runs through this: a refusal becomes its status and error body, a database
    // failure 503, anything else 500; the reason goes to the log, never the request's tokens.
    const auto guarded = [this](const char* what, auto handler) {
        // The handler is copied into the returned lambda because requests arrive after Install's
        // locals are gone. `what` is kept as a bare pointer, so it must be a string literal or
        // live as long. FunctionError is a runtime_error and has to be caught before
        // std::exception, or each refusal would become a 500.
        return [this, what, handler](const httplib::Request& req, httplib::Response& res) {
            try {
                handler(req, res);
            } catch (const FunctionError& e) {
                log_.Line(std::string(what) + " refused: " + StatusWordOf(e.kind()) + ": " +
                          e.what());
                SendError(res, e.kind(), e.what());
            } catch (const StorageError& e) {
                log_.Line(std::string(what) + " failed: " + e.what());
                // Unlike a refusal, whose text is passed to the client, a failure here and below
                // sends a fixed text and leaves the details in the log.
                SendError(res, FailureKind::Unavailable, "the database is unavailable");
            } catch (const std::exception& e) {
                log_.Line(std::string(what) + " failed: " + e.what());
                SendError(res, FailureKind::Internal, "internal error");
            }
        };
    };

    http.Post(R"(/functions/([A-Za-z]+))",
              guarded("function", [this](const httplib::Request& req, httplib::Response& res) {
                  const std::string name = req.matches[1];
                  // The order of the checks decides the answer: an unknown name gives 404 even
                  // without a token, and a bad token is refused before the body is parsed.
                  if (!CloudFunctions::IsFunction(name)) {
                      throw FunctionError(FailureKind::NotFound, "no function " + name);
                  }
                  const Account caller = sessions_.Resolve(TokenKind::Backend, BearerToken(req));
                  const json body = ParseBody(req);
                  if (!body.is_object()) {
                      throw FunctionError(FailureKind::InvalidArgument,
                                          "the body must be {\"data\": ...}");
                  }
                  const auto data = body.find("data");
                  ordered_json reply;
                  // A body without "data" is passed on as null, which ReadNoArgument accepts and
                  // the two writing functions refuse as not an object.
                  reply["result"] =
                      functions_.Call(name, caller, data == body.end() ? json() : *data);
                  res.set_content(reply.dump(), kJson);
              }));

    http.Post(
        "/auth/signInWithSocialToken",
        guarded("backend sign-in", [this](const httplib::Request& req, httplib::Response& res) {
            const json body = ParseBody(req);
            const auto token = body.is_object() ? body.find("accessToken") : body.end();
            // The tests run left to right, so `token` is dereferenced only when it points at a
            // member. Without the string test, get would throw a JSON type error and the client
            // would see 500 instead of 400.
            if (!body.is_object() || token == body.end() || !token->is_string()) {
                throw FunctionError(FailureKind::InvalidArgument,
                                    "accessToken: the social network's token is needed");
            }
            const Account account = sessions_.Resolve(TokenKind::Social, token->get<std::string>());
            ordered_json reply;
            reply["token"] = sessions_.Issue(TokenKind::Backend, account);
            reply["userId"] = account.userId;
            reply["displayName"] = account.name;
            log_.Line("signed in user=" + account.userId);
            res.set_content(reply.dump(), kJson);
        }));

    http.Post("/auth/signOut",
              guarded("sign-out", [this](const httplib::Request& req, httplib::Response& res) {
                  const std::string token = BearerToken(req);
                  // Resolving first supplies the user for the log line, and if it throws, Revoke
                  // is not reached.
                  const Account account = sessions_.Resolve(TokenKind::Backend, token);
                  sessions_.Revoke(token);
                  log_.Line("signed out user=" + account.userId);
                  res.set_content("{}", kJson);
              }));

    http.Post("/social/login", guarded("social sign-in", [this](const httplib::Request& req,
                                                                httplib::Response& res) {
                  // No token is asked for here, as this call is where the client gets one.
                  // ParseBody checks only that the body is JSON; its shape is left to SignIn.
                  res.set_content(social_.SignIn(ParseBody(req)).dump(), kJson);
              }));

    http.Get("/social/me",
             guarded("social me", [this](const httplib::Request& req, httplib::Response& res) {
                 const Account caller = sessions_.Resolve(TokenKind::Social, BearerToken(req));
                 res.set_content(social_.Me(caller, Param(req, "fields").value_or("")).dump(),
                                 kJson);
             }));

    http.Get(R"(/social/(me|[0-9]+)/picture)",
             guarded("social picture", [this](const httplib::Request& req, httplib::Response& res) {
                 // The token is needed for a numeric id as well as for "me". The path
                 // /social/1024/picture passes "1024" on.
                 const Account caller = sessions_.Resolve(TokenKind::Social, BearerToken(req));
                 res.set_content(social_.Picture(caller, req.matches[1].str(), Param(req, "type"),
                                                 Param(req, "height"), Param(req, "width")),
                                 "image/png");
             }));

    // Neither wrapped nor tied to a token: it only copies the text given to the constructor, which
    // stays the same for this object's life.
    http.Get("/appVersionCheck/quillmere_android_google.txt",
             [this](const httplib::Request&, httplib::Response& res) {
                 res.set_content(latestVersion_, "text/plain");
             });

    // What httplib refuses itself (an unknown path, a body over the cap) gets the same error
    // body as the routes' own refusals.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this handler after a route's own refusal; that reply already has a
        // body and must be kept.
        if (res.body.empty()) {
            const FailureKind kind = KindOfStatus(res.status);
            // SendError overwrites the status with that of the kind, so the original is saved and
            // put back. A 405 maps to Internal, becomes 500 inside SendError, and leaves as 405
            // again.
            const int status = res.status;
            SendError(res, kind,
                      status == 413   ? "the body is over the size cap"
                      : status == 404 ? "no such address"
                                      : "refused by the server (" + std::to_string(status) + ")");
            res.status = status;
        }
    });

    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_.Line(req.method + " " + req.path + " " + std::to_string(res.status));
    });
}

}  // namespace server
