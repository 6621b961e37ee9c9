#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

namespace vyr
{

class VyrRhythmCategory;

/** What the rhythm player plays and how: the library's fixed data of a groove or click, and the user's mix of it. */
class VyrRhythmPattern
{
public:
    enum TypeId
    {
        metronomeType = 1,
        drumsType = 2
    };

    /** A copy of the default metronome pattern. */
    VyrRhythmPattern();
    /** A copy of the library's pattern with this id, or of the default metronome pattern. */
    explicit VyrRhythmPattern (int id);
    VyrRhythmPattern (const VyrRhythmPattern&) = default;
    VyrRhythmPattern& operator= (const VyrRhythmPattern&);
    virtual ~VyrRhythmPattern() = default;

    bool operator== (const VyrRhythmPattern&) const = default;

    static VyrRhythmPattern defaultDrums();
    static int checkTypeId (int typeId);
    static int checkPatternId (int typeId, int id);
    static int firstPatternIdOf (int typeId, int categoryId);
    static juce::StringPairArray categoryNames (int typeId);
    static juce::StringPairArray patternNames (int categoryId);

    int typeId = metronomeType;
    int categoryId = 0;
    int id = 0;
    juce::String displayName;
    int tempo = 120;
    int beatsPerBar = 4;
    int beatUnit = 4;
    int bars = 1;
    bool accent = true;
    double levelDb = 0.0;
    float pan = 0.0f;
    float reverb = 0.0f;
    double bassDb = 0.0;
    double trebleDb = 0.0;
    int midiResourceId = 0;

private:
    friend class VyrRhythmCategory;
    struct Blank
    {
    };
    explicit VyrRhythmPattern (Blank) {}
};

class VyrRhythmType;

/** A metronome sound or a drum style. */
class VyrRhythmCategory
{
public:
    VyrRhythmCategory (VyrRhythmType& type, int id, juce::String name);
    virtual ~VyrRhythmCategory() = default;

    std::shared_ptr<VyrRhythmPattern> addPattern (int id, int tempo, int beatsPerBar, int beatUnit, int bars,
                                                  int midiResourceId);

    VyrRhythmType& type;
    const int id;
    const juce::String name;
    std::vector<std::shared_ptr<VyrRhythmPattern>> patterns;
};

/** The metronome or the drums. */
class VyrRhythmType
{
public:
    VyrRhythmType (int id, juce::String name);
    virtual ~VyrRhythmType() = default;

    std::shared_ptr<VyrRhythmCategory> addCategory (int id, const juce::String& name);

    const int id;
    const juce::String name;
    std::vector<std::shared_ptr<VyrRhythmCategory>> categories;
};

/** The built-in catalogue of clicks and grooves. Built once on the message thread, read-only afterwards: any thread may
    query it. No query fails; an unknown id falls back to the default metronome pattern, its sound or its type.
*/
class VyrRhythmPatterns
{
public:
    virtual ~VyrRhythmPatterns() = default;

    static std::shared_ptr<VyrRhythmPatterns> getInstance();
    /** Drops the shared library; the next call of getInstance builds a new one. */
    static void releaseInstance();

    void addType (const std::shared_ptr<VyrRhythmType>& type);

    std::shared_ptr<VyrRhythmPattern> findPattern (int id) const;
    VyrRhythmPattern getPattern (int id) const { return *findPattern (id); }
    std::shared_ptr<VyrRhythmCategory> findCategory (int id) const;
    std::shared_ptr<VyrRhythmType> findType (int id) const;
    VyrRhythmPattern getDefaultMetronomePattern() const { return *defaultMetronomePattern; }
    VyrRhythmPattern getDefaultDrumsPattern() const { return *defaultDrumsPattern; }
    int validateTypeId (int typeId) const;
    int validatePatternId (int typeId, int id) const;
    int getFirstPatternId (int typeId, int categoryId) const;
    juce::StringPairArray getCategoryNames (int typeId) const;
    juce::StringPairArray getPatternNames (int categoryId) const;

    const std::vector<std::shared_ptr<VyrRhythmType>>& getTypes() const noexcept { return types; }

private:
    void build();

    std::vector<std::shared_ptr<VyrRhythmType>> types;
    std::map<int, std::shared_ptr<VyrRhythmType>> typesById;
    std::map<int, std::shared_ptr<VyrRhythmCategory>> categoriesById;
    std::map<int, std::shared_ptr<VyrRhythmPattern>> patternsById;
    std::shared_ptr<VyrRhythmPattern> defaultMetronomePattern;
    std::shared_ptr<VyrRhythmPattern> defaultDrumsPattern;
};

} // namespace vyr
