#include "engine/VyrFileManager.h"

#include "base/AppServices.h"
#include "base/Version.h"
#include "base/VyrCommands.h"
#include "engine/BackupRestore.h"
#include "engine/VyrDevice.h"
#include "platform/PrivateFolder.h"

namespace vyr
{
namespace
{

constexpr int shortestBlob = 8;
constexpr int firstUnknownVersionCode = 999;
constexpr int versionCodeShift = 8;

juce::String getExtension (bool backup)
{
    return backup ? DeviceIdentity::backupExtension : DeviceIdentity::presetExtension;
}

juce::String getKind (bool backup)
{
    return backup ? VyrFileManager::backupKind : VyrFileManager::presetKind;
}

void rememberFile (bool backup, const cmn::FileURL& file)
{
    auto& services = cmn::AppServices::get();
    services.addRecentFile (getKind (backup), file);
    services.saveSettings();
}

/** The version code of a preset file from a later program, or 0. */
int getNewerVersionCode (const cmn::FileURL& file)
{
    std::unique_ptr<juce::InputStream> stream;

    if (file.openForReading (stream).failed() || stream == nullptr)
        return 0;

    const auto magic = stream->readInt();
    const auto versionCode = stream->readInt() >> versionCodeShift;
    const auto isNewer =
        magic == PresetFile::magic && versionCode < firstUnknownVersionCode && versionCode > getAppVersionCode();
    return isNewer ? versionCode : 0;
}

juce::String getCurrentPresetName (const VyrDevice& device)
{
    const juce::ScopedLock lock (device.getPresetLock());
    const auto preset = device.getPresetData (device.getCurrentPresetIndex());
    return preset != nullptr ? preset->getName().trim() : juce::String();
}

} // namespace

VyrFileManager::VyrFileManager (VyrDevice& owner, std::unique_ptr<PresetFileDialogs> fileDialogs)
    : device (owner),
      dialogs (std::move (fileDialogs))
{
}

VyrFileManager::~VyrFileManager()
{
    restoreJob.reset();
}

void VyrFileManager::setDialogs (std::unique_ptr<PresetFileDialogs> newDialogs)
{
    dialogs = std::move (newDialogs);
}

//==============================================================================
juce::String VyrFileManager::sanitizeFileName (const juce::String& text)
{
    auto result = text;

    for (const auto character : juce::String ("./\\:%&*?"))
        result = result.replaceCharacter (character, '-');

    return result;
}

juce::String VyrFileManager::makeBackupFileName (const juce::String& nameTemplate, juce::Time time)
{
    const auto withProduct = nameTemplate.replace ("%app", cmn::AppServices::getProductName());
    return sanitizeFileName (time.formatted (withProduct)) + "." + DeviceIdentity::backupExtension;
}

juce::String VyrFileManager::getFilterText (bool open, bool backup)
{
    const auto extension = getExtension (backup);
    juce::String filter;

    if (open && ! backup)
        filter << juce::translate ("All suported files") << "|*." << extension << ";*."
               << DeviceIdentity::presetExtension << ";|";

    return filter + DeviceIdentity::name + (backup ? " Backup" : " Preset") + " Files|*." + extension + "||";
}

void VyrFileManager::chooseFile (bool open, bool backup, const juce::String& defaultName,
                                 std::function<void (VyrFileManager&, const cmn::FileURL&)> whenChosen)
{
    juce::File start (cmn::AppServices::get().getRecentFolder (getKind (backup)));

    if (defaultName.isNotEmpty())
        start = start.getChildFile (juce::File::createLegalFileName (defaultName).trim());

    const PresetFileDialogs::Choice choice { .open = open,
                                             .title = juce::translate (open ? "Open file" : "Save file"),
                                             .filter = getFilterText (open, backup),
                                             .start = start };

    dialogs->chooseFile (choice,
                         [self = juce::WeakReference (this), whenChosen = std::move (whenChosen)] (const auto& chosen)
                         {
                             if (self != nullptr && ! chosen.isEmpty())
                                 whenChosen (*self, chosen);
                         });
}

//==============================================================================
void VyrFileManager::exportCurrentPresetAskUser()
{
    const auto name = getCurrentPresetName (device);
    const auto proposed = name.isEmpty() ? name : name + "." + DeviceIdentity::presetExtension;

    chooseFile (false, false, proposed,
                [] (VyrFileManager& self, const cmn::FileURL& file) { self.exportPresetToFile (file, false, false); });
}

juce::Result VyrFileManager::exportPresetToFile (const cmn::FileURL& chosen, bool forget, bool strip)
{
    if (chosen.isEmpty())
        return juce::Result::ok();

    const auto file =
        chosen.getFileExtension().isEmpty() ? chosen.withFileExtension (DeviceIdentity::presetExtension) : chosen;
    PresetFile content;

    {
        const juce::ScopedLock lock (device.getPresetLock());
        const auto cell = device.getCurrentPresetIndex();

        if (const auto preset = device.getPresetData (cell))
            content.entries.push_back (VyrPresetInfo::fillFromDevice (cell, *preset, strip));
    }

    if (content.entries.empty())
        return juce::Result::fail (juce::translate ("Unknown Error"));

    const auto written = writePresetFile (file, content);

    if (written.failed())
        cmn::AppServices::showErrorMessageAsync (written.getErrorMessage());
    else if (! forget)
        rememberFile (false, file);

    return written;
}

juce::File VyrFileManager::exportCurrentPresetToTempFile (bool strip)
{
    // A folder of its own, so that no other file can be in the way or be taken for the export.
    const auto folder = platform::getPrivateTempFolder (cmn::AppServices::getProductName())
                            .getNonexistentChildFile ("export", {}, false);
    folder.createDirectory();

    const auto file =
        folder.getChildFile (sanitizeFileName (getCurrentPresetName (device)) + "." + DeviceIdentity::presetExtension);
    exportPresetToFile (file, true, strip);
    return file;
}

//==============================================================================
void VyrFileManager::importPresetAskUser (int cell)
{
    chooseFile (true, false, {},
                [cell] (VyrFileManager& self, const cmn::FileURL& file) { self.importAfterVersionCheck (file, cell); });
}

void VyrFileManager::importAfterVersionCheck (const cmn::FileURL& file, int cell)
{
    if (getNewerVersionCode (file) == 0)
    {
        importPresetFile (file, cell);
        return;
    }

    const auto product = cmn::AppServices::getProductName();
    const auto text =
        juce::translate ("The _FILE_NAME_ was created by newer version of _APP_. Do you want to check for updates now?")
            .replace ("_FILE_NAME_", file.getFileNameWithoutExtension())
            .replace ("_APP_", product);

    dialogs->askQuestion (product, text, { juce::translate ("OK"), juce::translate ("Not now") },
                          [self = juce::WeakReference (this), file, cell] (int result)
                          {
                              if (result == 1)
                                  cmn::postCommandAsync (commands::checkForUpdates);
                              else if (self != nullptr)
                                  self->importPresetFile (file, cell);
                          });
}

bool VyrFileManager::importPresetFile (const cmn::FileURL& file, int cell)
{
    PresetFile content;

    if (const auto read = loadPresetFile (file, content, true); read.failed())
    {
        cmn::AppServices::showErrorMessageAsync (read.getErrorMessage());
        return false;
    }

    if (content.entries.empty())
        return false;

    const auto& first = content.entries.front();

    if (first.rawData == nullptr || first.rawData->size() < shortestBlob)
        return false;

    auto preset = readPreset (first);

    if (preset == nullptr)
        return false;

    rememberFile (false, file);
    juce::MessageManager::callAsync (
        [self = juce::WeakReference (this), preset = std::move (preset), cell]
        {
            if (self != nullptr)
                self->listeners.call ([&] (Listener& listener) { listener.presetImported (preset, cell); });
        });

    return true;
}

std::shared_ptr<VyrPresetData> VyrFileManager::readPreset (const VyrPresetInfo& entry) const
{
    if (entry.rawData == nullptr)
        return device.createPresetData (nullptr);

    auto preset = VyrPresetData::createEmpty();

    if (preset->readRawData (device.getEffectFactory(), *entry.rawData))
        return preset;

    cmn::AppServices::showErrorMessageAsync (juce::translate ("The preset data is corrupt."));
    return nullptr;
}

bool VyrFileManager::canOpenFile (const juce::String& path) const
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return false;

    PresetFile content;
    return loadPresetFile (cmn::FileURL (juce::File (path)), content, true).wasOk();
}

//==============================================================================
void VyrFileManager::createBackupAskUser()
{
    // Without a template the proposal would be the bare extension.
    const auto nameTemplate =
        cmn::AppServices::get().getSettings().getValue (backupNameTemplateKey, defaultBackupNameTemplate);
    chooseFile (false, true, makeBackupFileName (nameTemplate, juce::Time::getCurrentTime()),
                [] (VyrFileManager& self, const cmn::FileURL& file) { self.writeBackup (file); });
}

void VyrFileManager::writeBackup (const cmn::FileURL& file)
{
    PresetFile content;

    {
        const juce::ScopedLock lock (device.getPresetLock());

        for (int cell = 0; cell < PresetCells::numCells; ++cell)
            content.entries.push_back (VyrPresetInfo::fillFromDevice (cell, *device.getPresetCell (cell)));
    }

    content.impulses = device.getImpulseManager().getAllImpulses();

    if (const auto written = writePresetFile (file, content); written.failed())
    {
        cmn::AppServices::showErrorMessageAsync (written.getErrorMessage());
        return;
    }

    cmn::AppServices::get().getSettings().setValue (haveAnyBackupKey, true);
    rememberFile (true, file);
    cmn::AppServices::showInfoMessageAsync (juce::translate ("The backup \"_FILE_NAME_\" is complete.")
                                                .replace ("_FILE_NAME_", file.getFileNameWithoutExtension()));
}

void VyrFileManager::restoreBackup (const cmn::FileURL& file)
{
    if (file.existsAsFile())
        restoreDeviceBackupAskUser (file);
    else
        chooseFile (true, true, {},
                    [] (VyrFileManager& self, const cmn::FileURL& chosen)
                    { self.restoreDeviceBackupAskUser (chosen); });
}

void VyrFileManager::restoreDeviceBackupAskUser (const cmn::FileURL& file)
{
    const auto text =
        juce::translate ("All existing \"_DEVICE_\" presets will be overwritten. Do you want to continue?")
            .replace ("_DEVICE_", DeviceIdentity::name);

    cmn::AppServices::showMessageAsync (
        text,
        [self = juce::WeakReference (this), file] (int result)
        {
            if (result == 1 && self != nullptr)
                self->restoreBackupFromFile (file);
        },
        juce::translate ("OK"));
}

bool VyrFileManager::restoreBackupFromFile (const cmn::FileURL& file)
{
    if (isRestoring())
        return false;

    rememberFile (true, file);
    PresetFile content;

    if (const auto read = loadPresetFile (file, content, false); read.failed())
    {
        cmn::AppServices::showErrorMessageAsync (read.getErrorMessage());
        return false;
    }

    auto presets = validateBackup (content);

    if (! presets.has_value())
        return false;

    restoreJob = launchBackupRestore (
        device, { std::move (*presets), std::move (content.impulses), std::move (content.unreadableImpulses) },
        file.getFileNameWithoutExtension(),
        [self = juce::WeakReference (this)]
        {
            if (self != nullptr)
                self->restoreJob.reset();
        });
    return true;
}

std::optional<std::vector<std::shared_ptr<VyrPresetData>>>
VyrFileManager::validateBackup (const PresetFile& content) const
{
    const auto refuse = [] (const juce::String& reason)
    {
        cmn::AppServices::showErrorMessageAsync (juce::translate ("Invalid backup file: ") + juce::translate (reason));
        return std::nullopt;
    };

    if (std::ssize (content.entries) != PresetCells::numCells)
        return refuse ("wrong number of presets");

    std::vector<std::shared_ptr<VyrPresetData>> presets;

    for (int cell = 0; const auto& entry : content.entries)
    {
        if (entry.cellIndex != cell++)
            return refuse ("wrong order of presets");
    }

    for (const auto& entry : content.entries)
    {
        auto preset = readPreset (entry);

        if (preset == nullptr)
            return std::nullopt;

        presets.push_back (std::move (preset));
    }

    return presets;
}

} // namespace vyr
