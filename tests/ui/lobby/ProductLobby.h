#pragma once

#include "support/ProductApp.h"
#include "support/Screen.h"
#include "ui/lobby/VyrLobbyView.h"
#include "ui/mainwindow/TransportControl.h"
#include "ui/mainwindow/VyrClientWnd.h"

#include <gtest/gtest.h>

namespace test
{
struct SilentTransport : vyr::TransportControl
{
    bool isOutputOff() const override { return false; }
    void setOutputOff (bool, bool) override {}
    float getMasterGainDb() const override { return 0.0f; }
    void setMasterGainDb (float) override {}
    void clearProcessor() override {}
    void stopAllPlayers() override {}
};

/** The product's application with its window, and a settings view on it. */
struct ProductLobby : testing::Test
{
    ProductLobby() { makeWindow(); }

    void makeWindow()
    {
        processor = std::make_shared<vyr::VyrDeviceManager> (app->getAppAdapter().getMidiCtrlManager());
        app->getAppAdapter().setAudioObjects (processor, transport, nullptr);
        window = std::make_unique<vyr::VyrClientWnd> (*processor, app->getAppAdapter());
        EXPECT_TRUE (window->initialise());
    }

    std::shared_ptr<vyr::VyrLobbyView> openLobby (int pageId)
    {
        auto lobby = std::make_shared<vyr::VyrLobbyView> (*window);
        lobby->showPage (pageId, 0, *window);
        lobby->setBounds (0, 0, 1100, 760);
        return lobby;
    }

    static std::vector<int> pageIds (const cmn::LobbyViewBase& lobby)
    {
        std::vector<int> ids;

        for (int i = 0; i < lobby.getNumPages(); ++i)
            ids.push_back (dynamic_cast<cmn::LobbyPageBase&> (*lobby.getPage (i)).getPageId());

        return ids;
    }

    /** As if the program were quit and started again; with fakeAudio, on the tests' own device type from then on. */
    void restart()
    {
        window = nullptr;
        processor = nullptr;
        app.reset();
        app.emplace (fakeAudio);
        makeWindow();
    }

    bool fakeAudio = false;

    test::ScopedLook look;
    std::optional<test::ProductApp> app { std::in_place };
    std::shared_ptr<SilentTransport> transport = std::make_shared<SilentTransport>();
    std::shared_ptr<vyr::VyrDeviceManager> processor;
    std::unique_ptr<vyr::VyrClientWnd> window;
};

} // namespace test
