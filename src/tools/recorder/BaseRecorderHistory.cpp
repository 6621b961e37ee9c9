#include "tools/recorder/BaseRecorderHistory.h"

#include "platform/FileTimes.h"

namespace cmn
{

std::optional<juce::int64> BaseRecorderHistory::getFileTime (const juce::File& file)
{
    if (! file.existsAsFile())
        return std::nullopt;

    const auto time = platform::getBirthTime (file);

    if (! time.has_value())
        return std::nullopt;

    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds> (time->time_since_epoch()).count();
    return milliseconds > 0 ? std::optional<juce::int64> (milliseconds) : std::nullopt;
}

void BaseRecorderHistory::readFromXml (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    items.clear();
    modified = false;

    for (const auto* const child : element->getChildWithTagNameIterator ("file"))
    {
        const auto path = child->getStringAttribute ("path");
        const auto time = juce::File::isAbsolutePath (path) ? getFileTime (juce::File (path)) : std::nullopt;

        if (! time.has_value())
        {
            modified = true;
            continue;
        }

        items.push_back (std::make_shared<Item> (Item { juce::File (path), *time }));
    }

    std::ranges::stable_sort (items, {}, [] (const auto& item) { return item->time; });
}

void BaseRecorderHistory::writeToXml (juce::XmlElement& parent)
{
    for (const auto& item : items)
        parent.createNewChildElement ("file")->setAttribute ("path", item->file.getFullPathName());

    modified = false;
}

std::vector<std::shared_ptr<BaseRecorderHistory::Item>>::iterator BaseRecorderHistory::find (const juce::File& file)
{
    // Paths are told apart by case, as the file system does.
    return std::ranges::find_if (items, [&] (const auto& item)
                                 { return item->file.getFullPathName() == file.getFullPathName(); });
}

void BaseRecorderHistory::addFile (const juce::File& file)
{
    const auto time = getFileTime (file);

    if (! time.has_value())
        return;

    if (const auto known = find (file); known != items.end())
    {
        (*known)->time = *time;
        return;
    }

    items.push_back (std::make_shared<Item> (Item { file, *time }));
    modified = true;
    save();
}

void BaseRecorderHistory::removeFile (const juce::File& file)
{
    if (const auto known = find (file); known != items.end())
    {
        items.erase (known);
        modified = true;
    }
}

} // namespace cmn
