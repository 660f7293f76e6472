#include "app/NativeShareDialog.h"

#include <string>

#include "app/ui/ShareNotice.h"
#include "common/Constans.h"
#include "services/ServiceHub.h"

void NativeShareDialog::InviteFriends() {
    services::ServiceHub::Share().Share({std::string(Constans::shareDialogText),
                                         std::string(Constans::shareDialogTitle),
                                         std::string(Constans::shareDialogSubject)});
    // Where the platform has no sheet of its own, the service leaves a line for the player.
    ShareNotice::Expect();
}
