/*
 * Defines the store, web and sharing texts from the build's settings macros. Including the header
 * first matters: its extern declarations give these const views external linkage, which
 * namespace-scope constants otherwise lack.
 */
#include "common/Constans.h"

#include "common/BuildSettings.h"

namespace Constans {

const std::string_view marketUrlAndroidGoogle = QUILLMERE_SETTING_STORE_PAGE_URL;
const std::string_view rateUrlAndroidGoogle = QUILLMERE_SETTING_STORE_PAGE_URL;

// The path brings its own leading slash, so the host setting must not end in one.
const std::string_view appVersionCheckUrlAndroidGoogle =
    QUILLMERE_SETTING_WEB_HOST "/appVersionCheck/quillmere_android_google.txt";
const std::string_view termsOfServicePageUrl = QUILLMERE_SETTING_WEB_HOST "/tos.php";
const std::string_view privacyPolicyPageUrl = QUILLMERE_SETTING_WEB_HOST "/privacy-policy.php";
const std::string_view socialPageUrl = QUILLMERE_SETTING_SOCIAL_PAGE_URL;
const std::string_view socialPostUrlPrefix = QUILLMERE_SETTING_SOCIAL_POST_URL_PREFIX;
const std::string_view webhookRewardRequestURL = QUILLMERE_SETTING_WEBHOOK_REWARD_URL;
const std::string_view webhookRewardRequestTokenFromApp = QUILLMERE_SETTING_WEBHOOK_REWARD_TOKEN;
const std::string_view adMediationAppKey = QUILLMERE_SETTING_AD_MEDIATION_APP_KEY;
const std::string_view firebaseSenderId = QUILLMERE_SETTING_PUSH_SENDER_ID;
const std::string_view inviteAppRequestText = QUILLMERE_SETTING_INVITE_APP_REQUEST_TEXT;
const std::string_view shareDialogTitle = QUILLMERE_SETTING_SHARE_DIALOG_TITLE;
const std::string_view shareDialogSubject = QUILLMERE_SETTING_SHARE_DIALOG_SUBJECT;
// Adjacent literals join at compile time, so both settings must be string literals; with both
// empty the two line breaks still remain.
const std::string_view shareDialogText =
    QUILLMERE_SETTING_SHARE_DIALOG_TEXT "\n\n" QUILLMERE_SETTING_GAME_WEB_PAGE_URL;

}  // namespace Constans
