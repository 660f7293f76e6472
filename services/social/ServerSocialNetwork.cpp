/*
 * Logs a player in by name through the game's own server and sends graph requests there. LogIn
 * keeps its callback in login_ and shows the dialog. The dialog answers through CancelPressed or
 * NameEntered, and the latter submits the name to worker_. A good reply fills accessToken_ and
 * userId_ before EndLogin runs the callback. GraphGet needs that token and turns each reply into a
 * picture, a text or an error.
 */
#include "services/social/ServerSocialNetwork.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace services::social {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Strips blanks and tabs from both ends only: "  Bo " has first 2 and last 3, which gives "Bo".
// The result is a view into the caller's text, so it must not outlive it.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but blanks ends here, since substr throws when it starts past the end.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The empty check is needed because all_of is true for an empty range.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A graph request goes into the address after "/social/": a path of plain names ("me/picture",
// "12/picture") and a query of plain keys and values ("type=square&height=512"), so that no
// request the game makes can reach another route or carry anything else.
bool IsGraphQuery(std::string_view query) {
    // For "me/picture?type=square" the mark is 10, so the path is "me/picture" and the parameters
    // are "type=square". Without a '?', substr takes the whole text as the path.
    const size_t mark = query.find('?');
    const std::string_view path = query.substr(0, mark);
    const std::string_view parameters =
        mark == std::string_view::npos ? std::string_view() : query.substr(mark + 1);
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos) {
        return false;
    }
    const bool plainPath =
        std::all_of(path.begin(), path.end(), [](char c) { return IsPlain(c) || c == '/'; });
    // A dot passes here but not in the path, so ".." can never be a path step. '%', '#' and a
    // second '?' fail in both parts.
    const bool plainParameters = std::all_of(parameters.begin(), parameters.end(), [](char c) {
        return IsPlain(c) || c == '=' || c == '&' || c == ',' || c == '.';
    });
    return plainPath && plainParameters;
}

// The size is tested first so that equal never reads past the end. The signature alone, 8 bytes,
// is refused.
bool IsPng(const std::string& bytes) {
    return bytes.size() > kPngSignature.size() &&
           std::equal(
               kPngSignature.begin(), kPngSignature.end(), bytes.begin(),
               [](uint8_t expected, char got) { return static_cast<uint8_t>(got) == expected; });
}

GraphResult ReadGraphReply(const http::HttpReply& reply) {
    GraphResult result;
    if (!reply.Succeeded()) {
        result.error = http::DescribeFailure(reply);
        return result;
    }
    // A prefix match, so a content type with parameters after "image/png" still counts as a
    // picture.
    if (reply.contentType.starts_with("image/png")) {
        if (IsPng(reply.body)) {
            result.picture.assign(reply.body.begin(), reply.body.end());
        } else {
            result.error = "the picture is no PNG";
        }
        return result;
    }
    // The body is only checked for being JSON and handed on as text; reading its fields is up to
    // the caller.
    if (nlohmann::json::accept(reply.body)) {
        result.text = reply.body;
    } else {
        result.error = "the reply is neither a picture nor JSON";
    }
    return result;
}

}  // namespace

// The presenter must not be null: LogIn and the destructor call it unchecked.
ServerSocialNetwork::ServerSocialNetwork(http::GameServerSettings settings,
                                         std::unique_ptr<SocialLoginPresenter> presenter)
    : settings_(std::move(settings)), presenter_(std::move(presenter)) {}

// A dialog still up tells nobody anything once the network has gone.
ServerSocialNetwork::~ServerSocialNetwork() {
    presenter_->Hide();
}

bool ServerSocialNetwork::IsPlayerName(std::string_view name) {
    const std::string_view trimmed = Trimmed(name);
    return !trimmed.empty() && trimmed.size() <= kMaxNameBytes &&
           std::none_of(trimmed.begin(), trimmed.end(), [](char c) {
               // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and
               // would pass for control characters without this cast.
               const auto u = static_cast<unsigned char>(c);
               return u < 0x20 || u == 0x7F;
           });
}

void ServerSocialNetwork::Init(std::function<void()> done) {
    initialized_ = true;
    callbacks_.Post([done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void ServerSocialNetwork::ActivateApp() {
    appActivated_ = true;
    engine::Log::Info("social network: app activated");
}

void ServerSocialNetwork::Shutdown() {
    worker_.Shutdown();
}

void ServerSocialNetwork::LogIn(std::function<void(LoginResult)> done) {
    // A filled login_ marks a login as running, from the dialog to the server's reply. The second
    // caller is refused and the first login goes on untouched.
    if (login_) {
        callbacks_.Post([done = std::move(done)] { done({false, "a login is already running"}); });
        return;
    }
    // Stored before Show, because NameEntered and CancelPressed ignore an answer while login_ is
    // empty.
    login_ = std::move(done);
    presenter_->Show(*this);
}

void ServerSocialNetwork::EndLogin(LoginResult result) {
    // Taken out and cleared before the call, so that the callback can start another login. The
    // explicit nullptr is needed because a moved-from std::function may still hold something.
    std::function<void(LoginResult)> done = std::move(login_);
    login_ = nullptr;
    if (done) {
        done(std::move(result));
    }
}

void ServerSocialNetwork::CancelPressed() {
    if (!login_) {
        return;
    }
    // Hidden before EndLogin, whose callback may call LogIn; hiding afterwards would take down the
    // new dialog.
    presenter_->Hide();
    EndLogin({true, {}});
}

void ServerSocialNetwork::NameEntered(const std::string& name) {
    if (!login_) {
        return;
    }
    // The dialog closes for a refused name too, so another try takes a new LogIn.
    presenter_->Hide();
    if (!IsPlayerName(name)) {
        EndLogin({false, "not a player name"});
        return;
    }
    http::HttpRequest request;
    request.method = http::HttpRequest::Method::Post;
    request.url = settings_.url + "/social/login";
    // By default dump throws on invalid UTF-8; with replace, the bad bytes become replacement
    // characters.
    request.body = nlohmann::json{{"name", std::string(Trimmed(name))}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.timeout = settings_.callTimeout;
    worker_.Submit(std::move(request), [this](http::HttpReply reply) {
        // An aborted request ends the login as cancelled but also carries an error text, so
        // `cancelled` has to be looked at as well as `error`.
        if (reply.outcome == http::HttpReply::Outcome::Aborted) {
            EndLogin({true, reply.error});
            return;
        }
        if (!reply.Succeeded()) {
            EndLogin({false, http::DescribeFailure(reply)});
            return;
        }
        // With exceptions off, a malformed body yields a discarded value, which is no object and
        // so fails the check below.
        const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
        const bool readable = body.is_object() && body.contains("accessToken") &&
                              body["accessToken"].is_string() && body.contains("userId") &&
                              body["userId"].is_string();
        // Runs only on a readable body, since get_ref throws on a value that is no string. An
        // empty token is refused because IsLoggedIn would read it as logged out. The user id must
        // be a string of digits: "12" passes, the number 12 does not.
        if (!readable || body["accessToken"].get_ref<const std::string&>().empty() ||
            !IsDigits(body["userId"].get_ref<const std::string&>())) {
            EndLogin({false, "the login reply is not one"});
            return;
        }
        // Both are set before EndLogin, so the callback already finds the player logged in.
        accessToken_ = body["accessToken"].get<std::string>();
        userId_ = body["userId"].get<std::string>();
        EndLogin({false, {}});
    });
}

// Local only: the server is not told.
void ServerSocialNetwork::LogOut() {
    accessToken_.clear();
    userId_.clear();
}

void ServerSocialNetwork::GraphGet(const std::string& query,
                                   std::function<void(GraphResult)> done) {
    // The first reason that applies is the one reported, and it is posted to callbacks_ instead of
    // being called from inside GraphGet.
    std::string refused;
    if (worker_.shutDown()) {
        refused = "the social network's client was shut down";
    } else if (!IsLoggedIn()) {
        refused = "not logged in";
    } else if (!IsGraphQuery(query)) {
        refused = "not a graph request the game makes";
    }
    if (!refused.empty()) {
        callbacks_.Post([done = std::move(done), refused] { done({{}, {}, refused}); });
        return;
    }
    http::HttpRequest request;
    // The query is appended without escaping, which is why IsGraphQuery has to accept it first.
    request.url = settings_.url + "/social/" + query;
    request.bearer = accessToken_;
    request.timeout = settings_.callTimeout;
    worker_.Submit(std::move(request), [done = std::move(done)](http::HttpReply reply) {
        done(ReadGraphReply(reply));
    });
}

}  // namespace services::social
