#pragma once

#include "support/HeadlessEngine.h"

namespace test
{

/** Keeps what a processor tells its listeners. */
class ChangeLog : public vyr::VyrDeviceManagerListener
{
public:
    explicit ChangeLog (vyr::VyrDeviceManager& observed) : processor (observed) { processor.addListener (this); }
    ~ChangeLog() override { processor.removeListener (this); }

    std::vector<vyr::ChangeFlags> take()
    {
        deliverPostedMessages();
        return std::exchange (changes, {});
    }

    int numOpened = 0, numClosed = 0;
    std::vector<double> inputGains;

private:
    void deviceOpened() override { ++numOpened; }
    void deviceClosed() override { ++numClosed; }
    void inputGainChanged (vyr::VyrDeviceManager&, double gain) override { inputGains.push_back (gain); }
    void presetChanged (vyr::VyrDeviceManager&, vyr::ChangeFlags flags) override { changes.push_back (flags); }

    vyr::VyrDeviceManager& processor;
    std::vector<vyr::ChangeFlags> changes;
};

} // namespace test
