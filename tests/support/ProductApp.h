#pragma once

#include "ui/mainwindow/VyrMain.h"

namespace test
{

/** The product's application base in the test's home, initialised, and closed in order when it goes. Declare it
    before the windows. The program must link vorda_ui_mainwindow.
*/
struct ProductApp : vyr::VyrMain
{
    ProductApp() : VyrMain ({ vyr::getEngineMidiCommands, nullptr }) { initialise(); }

    ~ProductApp() override
    {
        closeApplication();
        shutdown();
    }
};

} // namespace test
