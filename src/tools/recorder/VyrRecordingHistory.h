#pragma once

#include "base/SettingsFile.h"
#include "tools/recorder/BaseRecorderHistory.h"

namespace vyr
{

/** The recording history in the recorder's settings file, under "rec_history", written to disk at each change. The
    recorder detaches the file before it goes; until then the history stores itself when it is deleted with changes. */
class VyrRecordingHistory : public cmn::BaseRecorderHistory
{
public:
    explicit VyrRecordingHistory (cmn::SettingsFile&);
    ~VyrRecordingHistory() override;

    bool load() override;
    bool save() override;

    /** Stores any change, and then forgets the file. */
    void detach();

    static constexpr const char* key = "rec_history";

private:
    cmn::SettingsFile* file;
};

} // namespace vyr
