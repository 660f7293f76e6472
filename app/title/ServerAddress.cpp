#include "app/title/ServerAddress.h"

#include "services/http/GameServerSettings.h"

std::string ServerAddress() {
    return services::http::GameServerSettings::FromBuild().url;
}
