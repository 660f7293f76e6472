#include "level/objectives/ObjectiveLosePanel.h"

void ObjectiveLosePanel::Prepare(int /*id*/, int /*monsterId*/, int /*count1*/, int /*count2*/) {}

void ObjectiveLosePanel::Set(int /*id*/, int /*monsterId*/, int /*count1*/, int /*count2*/) {}
