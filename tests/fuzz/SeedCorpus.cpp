/*  Writes a seed corpus for each fuzz target with the program's own writers, so that the fuzzers start from valid
    inputs without binaries in the tree.

        fuzz-seeds <target> <folder>
*/
#include "base/BinResManager.h"
#include "base/SettingsFile.h"
#include "engine/MidiCommands.h"
#include "engine/VyrMidiCtrlMappingSet.h"
#include "fuzz/FuzzSupport.h"
#include "model/PresetFile.h"
#include "model/VyrImpulseManager.h"
#include "plugin/PluginState.h"
#include "res/Factory.h"
#include "support/Presets.h"

#include <functional>
#include <map>

namespace
{
using Seeds = std::vector<juce::MemoryBlock>;

juce::MemoryBlock fromText (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

juce::MemoryBlock fromRaw (const vyr::VyrRawPresetData& raw)
{
    return { raw.data(), static_cast<size_t> (raw.size()) };
}

Seeds makeBlobs()
{
    Seeds seeds { fromRaw (*test::makeRichPreset()->writeRawData()), fromRaw (*vyr::makeEmptyPresetRawData()) };

    for (const int cell : { 0, 17, 63, 127 })
    {
        juce::MemoryBlock bytes;
        cmn::BinResManager::getResource (res::factoryPresets[cell], bytes);
        seeds.push_back (bytes);
    }

    return seeds;
}

Seeds makeImpulses()
{
    Seeds seeds;

    for (int slot = 0; slot < res::factoryImpulses.size; ++slot)
        seeds.push_back (vyr::VyrImpulseManager::getDefaultImpulse (slot)->getData());

    // A bare audio file, which the loader also takes.
    juce::MemoryBlock wav;
    {
        juce::AudioBuffer<float> pluck (1, 32);
        for (int i = 0; i < pluck.getNumSamples(); ++i)
            pluck.setSample (0, i, std::pow (0.7f, static_cast<float> (i)));

        juce::WavAudioFormat format;
        const std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (wav, false), 44100.0, 1, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (pluck, 0, pluck.getNumSamples());
    }
    seeds.push_back (wav);
    return seeds;
}

Seeds makePresetFiles()
{
    const auto file = juce::File::createTempFile (".kvvrd_Backup");
    Seeds seeds;

    for (const bool withImpulses : { false, true })
    {
        vyr::PresetFile content;

        for (int cell = 0; const auto& blob : makeBlobs())
            content.entries.push_back (
                { .cellIndex = cell++,
                  .rawData = std::make_shared<vyr::VyrRawPresetData> (blob.getData(), blob.getSize()) });

        if (withImpulses)
            content.impulses = { vyr::VyrImpulseManager::getDefaultImpulse (0), nullptr,
                                 vyr::VyrImpulseManager::makeEmptyImpulse() };

        vyr::writePresetFile (file, content);
        file.loadFileAsData (seeds.emplace_back());
    }

    file.deleteFile();
    return seeds;
}

Seeds makePluginStates()
{
    Seeds seeds;

    for (const auto& blob : { fromRaw (*test::makeRichPreset()->writeRawData()), juce::MemoryBlock() })
    {
        vyr::PluginState state;
        state.preset =
            blob.isEmpty() ? nullptr : std::make_shared<vyr::VyrRawPresetData> (blob.getData(), blob.getSize());
        state.editorSize = { { 900, 600 } };
        state.levels = { { vyr::toInputMode (1), 0.5f, 0.75f, -0.25f } };
        state.appendTo (seeds.emplace_back());
    }

    return seeds;
}

Seeds makeLanguageFiles()
{
    return { fromText ("language: Deutsch\ncountries: de at ch\ncontributor: Mara\ncomments: fuzz seed\n\n"
                       "\"Unknown Error\" = \"Unbekannter Fehler\"\n\"Empty\" = \"Leer\"\n"),
             fromText (juce::String::fromUTF8 ("language: \xc4\x8c"
                                               "e\xc5\xa1tina\n\"Empty\" = \"Pr\xc3\xa1zdn\xc3\xa9\"\n")) };
}

Seeds makeMidiMappings()
{
    using vyr::VyrMidiCtrl;
    vyr::VyrMidiCtrlMappingSet mappings ([] (int) { return true; });
    mappings.assignController (vyr::MidiCommand::inputLevel, { juce::MidiMessage::controllerEvent (1, 7, 0), 1 });
    mappings.assignController (vyr::MidiCommand::firstControl,
                               { juce::MidiMessage::controllerEvent (2, 64, 0), VyrMidiCtrl::kindSwitch | 1 });
    mappings.assignController (vyr::MidiCommand::nextPreset,
                               { juce::MidiMessage::controllerEvent (16, 80, 0), VyrMidiCtrl::kindButton | 1 });

    const auto file = juce::File::createTempFile (".settings");
    {
        cmn::SettingsFile settings (file);
        settings.setValue (vyr::VyrMidiCtrlMappingSet::settingsKey, mappings.toXml().get());
        settings.setValue ("trans.lang", "Deutsch.vrd_lang");
    }

    Seeds seeds (1);
    file.loadFileAsData (seeds[0]);
    file.deleteFile();
    return seeds;
}

Seeds makeForumReplies()
{
    return {
        fromText (
            R"({ "threads": [ { "thread_id": 12, "forum_id": 3, "thread_title": "Warm lead", "thread_view_count": 40,
            "creator_user_id": 7, "creator_username": "mara", "thread_create_date": 1700000000, "thread_update_date": 1700000500,
            "rating_count": 2, "rating_sum": 9, "thread_post_count": 1, "thread_is_published": true,
            "links": { "permalink": "https://example.com/t/12" },
            "first_post": { "post_id": 30, "thread_id": 12, "poster_user_id": 7, "poster_username": "mara",
                "post_body": "Try it [MEDIA=youtube]abc_DEF-1[/MEDIA]", "post_like_count": 3, "post_is_first_post": true,
                "post_create_date": 1700000000, "post_attachment_count": 1,
                "attachments": [ { "attachment_id": 5, "filename": "lead.kvvrd", "attachment_download_count": 11,
                    "links": { "data": "https://example.com/a/5" } } ],
                "links": { "permalink": "https://example.com/p/30", "poster_avatar": "https://example.com/av/7.png" },
                "permissions": { "like": true, "view": true, "report": true } } } ],
            "threads_total": 1, "forum": { "forum_title": "Presets" }, "links": { "pages": 1, "page": 1 },
            "system_info": { "time": 1700000600 } })"),
        fromText (R"({ "errors": [ "Not allowed", 3 ], "error_description": "nope" })"),
        fromText (R"({ "user_id": 7, "access_token": "a", "refresh_token": "r", "scope": "read" })"),
    };
}

Seeds makeImages()
{
    juce::Image picture (juce::Image::ARGB, 16, 12, true);
    picture.setPixelAt (3, 4, juce::Colours::orange);
    Seeds seeds;

    for (juce::ImageFileFormat* format :
         std::initializer_list<juce::ImageFileFormat*> { new juce::PNGImageFormat, new juce::JPEGImageFormat })
    {
        juce::MemoryOutputStream out (seeds.emplace_back(), false);
        format->writeImageToStream (picture, out);
        delete format;
    }

    // The smallest GIF: a header, one colour table of two entries, one frame of 1x1.
    const char gif[] = "GIF89a\1\0\1\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\1\0\1\0\0\2\2D\1\0;";
    seeds.emplace_back (gif, sizeof (gif) - 1);
    return seeds;
}

Seeds makeMediaCodes()
{
    return { fromText ("Listen: [MEDIA=youtube]dQw4w9WgXcQ[/MEDIA] and more"), fromText ("[MEDIA=vimeo]12345[/MEDIA]"),
             fromText ("[MEDIA=dailymotion]x7abc[/MEDIA][MEDIA=facebook]1[/MEDIA]") };
}

Seeds makeHttpReplies()
{
    const auto answer = [] (const juce::String& head, const juce::String& body)
    { return fromText (head + "\r\nContent-Length: " + juce::String (body.getNumBytesAsUTF8()) + "\r\n\r\n" + body); };

    return {
        answer ("HTTP/1.1 200 OK\r\nContent-Type: application/json", R"({ "threads": [], "threads_total": 0 })"),
        answer ("HTTP/1.1 302 Found\r\nLocation: /api/next?x=1", ""),
        answer ("HTTP/1.1 301 Moved\r\nLocation: https://example.com/elsewhere", ""),
        answer ("HTTP/1.1 404 Not Found\r\nContent-Type: application/json", R"({ "errors": [ "gone" ] })"),
        fromText ("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{ } \r\n0\r\n\r\n"),
    };
}

const std::map<juce::String, std::function<Seeds()>> makers {
    { "preset-file", makePresetFiles },    { "preset-blob", makeBlobs },       { "plugin-state", makePluginStates },
    { "plugin-bundle", makePluginStates }, { "impulse", makeImpulses },        { "language-file", makeLanguageFiles },
    { "midi-mappings", makeMidiMappings }, { "forum-json", makeForumReplies }, { "image-header", makeImages },
    { "media-codes", makeMediaCodes },     { "http-reply", makeHttpReplies },
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3 || makers.count (argv[1]) == 0)
    {
        std::fprintf (stderr, "usage: fuzz-seeds <target> <folder>\n");
        return 2;
    }

    fuzz::prepare();
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    folder.createDirectory();

    for (int number = 0; const auto& seed : makers.at (argv[1])())
        if (! folder.getChildFile ("seed-" + juce::String (number++)).replaceWithData (seed.getData(), seed.getSize()))
            return 1;

    return 0;
}
