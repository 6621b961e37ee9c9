#pragma once

#include "support/TestServices.h"

namespace test
{

/** The boxes shown so far, as texts that the string matchers take. */
inline std::vector<std::string> takeTexts (TestServices& services)
{
    std::vector<std::string> texts;

    for (const auto& text : services.takeMessageTexts())
        texts.push_back (text.toStdString());

    return texts;
}

} // namespace test
