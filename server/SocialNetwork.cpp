/*
 * Answers sign-in, profile and picture requests by checking the raw input first and touching
 * storage only once it has passed. SignIn finds or makes the account and has the session store
 * issue a Social token for it. Me and Picture take an already resolved caller, so neither looks at
 * a token. Refusals leave as FunctionError, while storage failures pass through unchanged.
 */
#include "server/SocialNetwork.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "server/FunctionError.h"
#include "server/ProfilePicture.h"
#include "server/Tokens.h"

namespace server {

namespace {

constexpr int kDefaultPictureSize = 128;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Takes plain digits only, so signs, spaces and empty text give nullopt, while "007" gives 7. The
// from_chars result goes unchecked because callers pass at most 18 digits, and every such number
// fits in int64_t.
std::optional<int64_t> DigitsValue(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// 0 means the parameter was not given; a given "0" is refused. Four digits are enough for 1024, so
// "0128" is read as 128 but "00128" is refused for its length.
int PictureSide(const std::optional<std::string>& text, const char* name) {
    if (!text) {
        return 0;
    }
    const auto value = DigitsValue(*text, 4);
    if (!value || *value < 1 || *value > SocialNetwork::kMaxPictureSize) {
        throw FunctionError(FailureKind::InvalidArgument,
                            std::string(name) + " must be a whole number of pixels, 1..1024");
    }
    return static_cast<int>(*value);
}

}  // namespace

SocialNetwork::SocialNetwork(ServerStorage& storage, SessionStore& sessions, MillisClock clock)
    : storage_(storage), sessions_(sessions), clock_(std::move(clock)) {}

nlohmann::ordered_json SocialNetwork::SignIn(const nlohmann::json& body) {
    const auto found = body.is_object() ? body.find("name") : body.end();
    if (!body.is_object() || found == body.end() || !found->is_string()) {
        throw FunctionError(FailureKind::InvalidArgument, "name: a player name is needed");
    }
    const std::string name = Trimmed(found->get<std::string>());
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would pass
        // for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (name.empty() || name.size() > kMaxNameBytes || control) {
        throw FunctionError(FailureKind::InvalidArgument,
                            "name: 1 to 32 bytes, no control characters");
    }
    // An id is drawn on every sign-in but used only when the name is new; a known name keeps the
    // user id it has.
    const Account account = storage_.FindOrCreateAccount(name, NewUserId(), clock_());
    nlohmann::ordered_json reply;
    reply["accessToken"] = sessions_.Issue(TokenKind::Social, account);
    reply["userId"] = account.SocialIdText();
    reply["name"] = account.name;
    return reply;
}

nlohmann::ordered_json SocialNetwork::Me(const Account& caller, std::string_view fields) const {
    bool wantId = fields.empty();
    bool wantName = fields.empty();
    while (!fields.empty()) {
        const auto comma = fields.find(',');
        const std::string_view field = fields.substr(0, comma);
        if (field == "id") {
            wantId = true;
        } else if (field == "name") {
            wantName = true;
        } else {
            throw FunctionError(FailureKind::InvalidArgument,
                                "fields: only id and name can be read");
        }
        // "id,name" leaves "name" for a second pass. A trailing comma, as in "id,", leaves nothing
        // and ends the loop, but ",id" starts with an empty field and is refused.
        fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
    }
    nlohmann::ordered_json reply;
    if (wantId) {
        reply["id"] = caller.SocialIdText();
    }
    if (wantName) {
        reply["name"] = caller.name;
    }
    return reply;
}

std::string SocialNetwork::Picture(const Account& caller, std::string_view who,
                                   const std::optional<std::string>& type,
                                   const std::optional<std::string>& height,
                                   const std::optional<std::string>& width) {
    if (type && *type != "square") {
        throw FunctionError(FailureKind::InvalidArgument, "type: only square pictures are made");
    }
    // A height of 64 with a width of 200 gives 200. With neither given the result is 0, which
    // selects the default size below.
    const int side = std::max(PictureSide(height, "height"), PictureSide(width, "width"));
    int64_t socialId = caller.socialId;
    if (who != "me") {
        // Text that is not a number ends in the same NotFound as an id without an account, and
        // costs no query.
        const auto id = DigitsValue(who, 18);
        const auto account = id ? storage_.FindAccountBySocialId(*id) : std::nullopt;
        if (!account) {
            throw FunctionError(FailureKind::NotFound, "no such player");
        }
        socialId = account->socialId;
    }
    return ProfilePicturePng(socialId, side > 0 ? side : kDefaultPictureSize);
}

}  // namespace server
