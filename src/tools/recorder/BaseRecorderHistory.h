#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The list of recordings that the recorder has made, by path, with the time each file was made. What else is shown
    of a recording is read from the file.

    Message thread. The derived class says where the list is kept, and stores it in its own destructor if need be.
*/
class BaseRecorderHistory
{
public:
    struct Item
    {
        juce::File file;
        juce::int64 time = 0; ///< Milliseconds since 1970, of the file's birth or else its last write.
    };

    BaseRecorderHistory() = default;
    virtual ~BaseRecorderHistory() = default;

    virtual bool load() = 0;
    virtual bool save() = 0;

    /** Replaces the list, oldest first, with the entries whose files are there. Null changes nothing. */
    void readFromXml (const juce::XmlElement*);
    void writeToXml (juce::XmlElement& parent);

    /** Stores the list when the file is new to it; a known path only gets the newer time. */
    void addFile (const juce::File&);
    void removeFile (const juce::File&);

    int getNumItems() const noexcept { return (int) items.size(); }
    const std::shared_ptr<Item>& getItem (int index) const { return items[(size_t) index]; }
    bool isModified() const noexcept { return modified; }

    /** Nothing when the file is missing, is a folder, or has no time. */
    static std::optional<juce::int64> getFileTime (const juce::File&);

private:
    std::vector<std::shared_ptr<Item>>::iterator find (const juce::File&);

    bool modified = false;
    std::vector<std::shared_ptr<Item>> items;

    JUCE_DECLARE_NON_COPYABLE (BaseRecorderHistory)
};

} // namespace cmn
