#pragma once

#include "base/SettingsFile.h"
#include "tools/recorder/BaseRecorderSettings.h"

namespace vyr
{

/** The recorder's settings in its own settings file, under "rec_settings". The file belongs to the recorder, which
    detaches it before it goes; until then the settings store themselves when they are deleted with changes. */
class VyrRecorderSettings : public cmn::BaseRecorderSettings
{
public:
    VyrRecorderSettings (cmn::SettingsFile&, juce::AudioFormatManager&, const Defaults&);
    ~VyrRecorderSettings() override;

    bool load() override;
    bool save() override;

    /** Stores any change, and then forgets the file. */
    void detach();

    static constexpr const char* key = "rec_settings";

private:
    cmn::SettingsFile* file;
};

} // namespace vyr
