#pragma once

#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrRhythmEditor.h"

#include <gtest/gtest.h>

namespace test
{

/** Replaces the tools panel with one on the transport that has only the rhythm page, and gives that page. */
inline vyr::VyrRhythmEditor& openRhythmPage (std::unique_ptr<vyr::VyrToolsManager>& manager,
                                             const std::shared_ptr<vyr::VyrTransport>& transport)
{
    manager.reset();
    vyr::VyrToolsManager::Context context;
    context.transport = transport;
    context.pageMakers[vyr::VyrToolsManager::rhythmPage] = &vyr::VyrRhythmEditor::makePage;
    manager = std::make_unique<vyr::VyrToolsManager> (nullptr, context);
    auto* page = dynamic_cast<vyr::VyrRhythmEditor*> (manager->getPage (vyr::VyrToolsManager::rhythmPage));
    EXPECT_NE (page, nullptr);
    return *page;
}

} // namespace test
