// The parents' corner's page of languages (parents/LanguagePage.h).
#pragma once

#include "platform/core/Template.h"

namespace sv {

Template LanguagePageTemplate();

}  // namespace sv
