#pragma once

#include "base/ProgressJob.h"
#include "engine/PresetFileDialogs.h"
#include "model/PresetFile.h"

namespace vyr
{

class VyrDevice;

/** The user's file operations on presets and backups: export, import, backup and restore, with their dialogs and
    messages. Nothing in the cells changes until a file has been read and checked in full.

    The device makes one and outlives it. Message thread; the answers of dialogs and the notifications arrive later, and
    not at all once the manager has gone.
*/
class VyrFileManager
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A preset read from a file for the cell. Returns whether it was taken. */
        virtual bool presetImported (std::shared_ptr<VyrPresetData>, int cell) = 0;
    };

    static constexpr auto presetKind = "vyr.preset";
    static constexpr auto backupKind = "vyr.backup";
    static constexpr auto backupNameTemplateKey = "vyr.backup.name.template";
    static constexpr auto haveAnyBackupKey = "vyr.have.any.backup";
    static constexpr auto defaultBackupNameTemplate = "Presets %d-%b-%Y %I-%M %p";

    explicit VyrFileManager (VyrDevice&, std::unique_ptr<PresetFileDialogs> = PresetFileDialogs::createDefault());
    ~VyrFileManager();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** For tests: replaces the dialogs, closing any that is open. */
    void setDialogs (std::unique_ptr<PresetFileDialogs>);

    //==============================================================================
    /** Proposes the current preset's name with the preset extension. */
    void exportCurrentPresetAskUser();

    /** Writes the current cell. A name without an extension gets the preset extension. Unless forget is set, the
        file is remembered. With strip, without the controller assignments. */
    juce::Result exportPresetToFile (const cmn::FileURL&, bool forget, bool strip);

    /** Writes the current preset, named after it, into a new private folder, and returns the file whether or not the
        writing worked. */
    juce::File exportCurrentPresetToTempFile (bool strip);

    /** Asks first when the file comes from a newer version of the program. */
    void importPresetAskUser (int cell);

    /** Hands the file's first preset to the listeners, for the cell. Returns whether it read one. */
    bool importPresetFile (const cmn::FileURL&, int cell);

    /** Proposes a name made from the user's template and the time. */
    void createBackupAskUser();

    /** Asks for a file when the given one does not exist, and before overwriting every cell. */
    void restoreBackup (const cmn::FileURL&);
    void restoreDeviceBackupAskUser (const cmn::FileURL&);

    /** Reads, checks and restores without asking. Returns whether the restore has started. */
    bool restoreBackupFromFile (const cmn::FileURL&);

    /** Whether a restore is running. */
    bool isRestoring() const { return restoreJob != nullptr; }

    /** An existing file that reads as a preset file. */
    bool canOpenFile (const juce::String& path) const;

    //==============================================================================
    /** Each of . / \ : % & * ? becomes "-". */
    static juce::String sanitizeFileName (const juce::String&);

    /** The template with %app as the product's name, the time's codes filled in, made a file name with the backup
        extension. */
    static juce::String makeBackupFileName (const juce::String& nameTemplate, juce::Time);

    /** The "|"-separated filter of the open and save dialogs. */
    static juce::String getFilterText (bool open, bool backup);

private:
    void chooseFile (bool open, bool backup, const juce::String& defaultName,
                     std::function<void (VyrFileManager&, const cmn::FileURL&)>);
    void writeBackup (const cmn::FileURL&);
    void importAfterVersionCheck (const cmn::FileURL&, int cell);

    /** The presets of a backup that is complete, in order and undamaged; nothing when it is not, after telling the
        user. */
    std::optional<std::vector<std::shared_ptr<VyrPresetData>>> validateBackup (const PresetFile&) const;

    /** Empty, with the user told, for a blob that is damaged. */
    std::shared_ptr<VyrPresetData> readPreset (const VyrPresetInfo&) const;

    VyrDevice& device;
    std::unique_ptr<PresetFileDialogs> dialogs;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<cmn::ProgressJob> restoreJob;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrFileManager)
    JUCE_DECLARE_NON_COPYABLE (VyrFileManager)
};

} // namespace vyr
