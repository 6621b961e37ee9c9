#include "tools/rhythm/VyrRhythmPatterns.h"

#include "res/Rhythm.h"

namespace vyr
{

namespace
{

std::shared_ptr<VyrRhythmPatterns>& sharedLibrary()
{
    static std::shared_ptr<VyrRhythmPatterns> library;
    return library;
}

constexpr int metronomeSounds = 6;
constexpr int metronomeTempo = 120;
constexpr int metronomeBars = 8;

struct Groove
{
    int id, tempo, beatsPerBar, beatUnit, bars;
    cmn::ResourceId midiResource;
};

struct Style
{
    int id;
    const char* name;
    std::vector<Groove> grooves;
};

// The grooves in the order that the panel lists them.
const std::vector<Style>& drumStyles()
{
    static const std::vector<Style> styles {
        { 1200,
          "Alternative",
          { { 1201, 80, 4, 4, 4, res::moreDrumGrooves[27] },
            { 1202, 90, 4, 4, 4, res::moreDrumGrooves[28] },
            { 1203, 100, 4, 4, 4, res::moreDrumGrooves[29] },
            { 1204, 120, 4, 4, 4, res::moreDrumGrooves[30] },
            { 1205, 130, 4, 4, 8, res::moreDrumGrooves[31] },
            { 1206, 160, 4, 4, 16, res::moreDrumGrooves[32] },
            { 1207, 200, 6, 4, 4, res::moreDrumGrooves[33] },
            { 1208, 240, 4, 4, 4, res::moreDrumGrooves[34] } } },
        { 1000,
          "Blues",
          { { 1001, 70, 4, 4, 12, res::moreDrumGrooves[35] },
            { 1002, 80, 6, 8, 4, res::moreDrumGrooves[36] },
            { 1003, 90, 4, 4, 8, res::moreDrumGrooves[37] },
            { 1004, 100, 6, 8, 16, res::moreDrumGrooves[38] },
            { 1005, 110, 4, 4, 12, res::moreDrumGrooves[39] },
            { 1006, 120, 4, 4, 4, res::moreDrumGrooves[40] },
            { 1007, 130, 4, 4, 12, res::moreDrumGrooves[41] },
            { 1008, 140, 4, 4, 4, res::moreDrumGrooves[42] },
            { 1009, 150, 4, 4, 4, res::moreDrumGrooves[43] } } },
        { 1700,
          "Dance",
          { { 1701, 70, 6, 8, 2, res::drumGrooves[30] },
            { 1702, 80, 4, 4, 2, res::drumGrooves[31] },
            { 1703, 90, 4, 4, 4, res::drumGrooves[32] },
            { 1704, 95, 4, 4, 8, res::drumGrooves[33] },
            { 1705, 100, 4, 4, 1, res::drumGrooves[34] },
            { 1706, 110, 4, 4, 2, res::drumGrooves[35] },
            { 1707, 116, 4, 4, 2, res::drumGrooves[36] },
            { 1708, 120, 4, 4, 4, res::drumGrooves[37] },
            { 1709, 125, 4, 4, 4, res::drumGrooves[38] },
            { 1710, 130, 4, 4, 2, res::drumGrooves[39] },
            { 1711, 135, 4, 4, 8, res::drumGrooves[40] },
            { 1712, 160, 4, 4, 16, res::drumGrooves[41] } } },
        { 1900,
          "Ethnic",
          { { 1901, 80, 4, 4, 4, res::drumGrooves[13] },
            { 1902, 90, 6, 8, 4, res::drumGrooves[14] },
            { 1903, 100, 6, 8, 4, res::drumGrooves[15] },
            { 1904, 110, 4, 4, 4, res::drumGrooves[16] },
            { 1905, 120, 4, 4, 8, res::drumGrooves[17] },
            { 1906, 130, 4, 4, 8, res::drumGrooves[18] },
            { 1907, 140, 4, 4, 8, res::drumGrooves[19] } } },
        { 1300,
          "Funk",
          { { 1301, 80, 6, 8, 8, res::moreDrumGrooves[14] },
            { 1302, 80, 4, 4, 4, res::moreDrumGrooves[15] },
            { 1303, 90, 4, 4, 4, res::moreDrumGrooves[16] },
            { 1304, 95, 4, 4, 4, res::moreDrumGrooves[17] },
            { 1305, 110, 4, 4, 4, res::moreDrumGrooves[18] },
            { 1306, 115, 4, 4, 4, res::moreDrumGrooves[19] },
            { 1307, 120, 4, 4, 4, res::moreDrumGrooves[20] },
            { 1308, 120, 6, 8, 8, res::moreDrumGrooves[21] },
            { 1309, 120, 3, 4, 4, res::moreDrumGrooves[22] },
            { 1310, 130, 3, 4, 4, res::moreDrumGrooves[23] },
            { 1311, 150, 3, 2, 4, res::moreDrumGrooves[24] },
            { 1312, 160, 3, 4, 4, res::moreDrumGrooves[25] },
            { 1313, 180, 6, 8, 4, res::moreDrumGrooves[26] } } },
        { 2000,
          "Hip-Hop",
          { { 2001, 80, 4, 4, 4, res::drumGrooves[0] },
            { 2002, 85, 4, 4, 4, res::drumGrooves[1] },
            { 2003, 90, 4, 4, 4, res::drumGrooves[2] },
            { 2004, 95, 4, 4, 4, res::drumGrooves[3] },
            { 2005, 100, 4, 4, 4, res::drumGrooves[4] },
            { 2006, 110, 4, 4, 4, res::drumGrooves[5] } } },
        { 1400,
          "Vorda",
          { { 1401, 90, 4, 4, 4, res::moreDrumGrooves[0] },
            { 1402, 100, 4, 4, 4, res::moreDrumGrooves[1] },
            { 1403, 110, 4, 4, 4, res::moreDrumGrooves[2] },
            { 1404, 120, 4, 4, 4, res::moreDrumGrooves[3] },
            { 1405, 125, 4, 4, 4, res::moreDrumGrooves[4] },
            { 1406, 130, 4, 4, 8, res::moreDrumGrooves[5] },
            { 1407, 140, 4, 4, 4, res::moreDrumGrooves[6] },
            { 1408, 150, 4, 4, 8, res::moreDrumGrooves[7] },
            { 1409, 160, 4, 4, 8, res::moreDrumGrooves[8] },
            { 1410, 170, 6, 8, 8, res::moreDrumGrooves[9] },
            { 1411, 180, 4, 4, 8, res::moreDrumGrooves[10] },
            { 1412, 200, 4, 4, 8, res::moreDrumGrooves[11] },
            { 1413, 205, 4, 4, 8, res::moreDrumGrooves[12] },
            { 1414, 205, 4, 4, 8, res::moreDrumGrooves[13] } } },
        { 1800,
          "Reggae",
          { { 1801, 70, 4, 4, 4, res::drumGrooves[20] },
            { 1802, 80, 4, 4, 4, res::drumGrooves[21] },
            { 1803, 90, 4, 4, 4, res::drumGrooves[22] },
            { 1804, 100, 4, 4, 4, res::drumGrooves[23] },
            { 1805, 110, 4, 4, 4, res::drumGrooves[24] },
            { 1806, 120, 4, 4, 4, res::drumGrooves[25] },
            { 1807, 130, 4, 4, 4, res::drumGrooves[26] },
            { 1808, 140, 4, 4, 4, res::drumGrooves[27] },
            { 1809, 150, 4, 4, 8, res::drumGrooves[28] },
            { 1810, 160, 4, 4, 8, res::drumGrooves[29] } } },
        { 1100,
          "Rock",
          { { 1101, 70, 6, 8, 8, res::moreDrumGrooves[44] },
            { 1102, 75, 6, 8, 8, res::moreDrumGrooves[45] },
            { 1103, 80, 4, 4, 4, res::moreDrumGrooves[46] },
            { 1104, 90, 4, 4, 4, res::moreDrumGrooves[47] },
            { 1105, 110, 4, 4, 4, res::moreDrumGrooves[48] },
            { 1106, 120, 4, 4, 8, res::moreDrumGrooves[49] },
            { 1107, 135, 4, 8, 16, res::moreDrumGrooves[50] },
            { 1108, 140, 6, 8, 16, res::moreDrumGrooves[51] },
            { 1109, 150, 7, 8, 16, res::moreDrumGrooves[52] },
            { 1110, 155, 12, 8, 8, res::moreDrumGrooves[53] },
            { 1111, 160, 12, 8, 4, res::moreDrumGrooves[54] },
            { 1112, 170, 4, 4, 8, res::moreDrumGrooves[55] },
            { 1113, 180, 4, 4, 8, res::moreDrumGrooves[56] } } },
        { 2100,
          "Soul",
          { { 2101, 80, 4, 4, 4, res::drumGrooves[6] },
            { 2102, 90, 4, 4, 4, res::drumGrooves[7] },
            { 2103, 100, 4, 4, 4, res::drumGrooves[8] },
            { 2104, 110, 4, 4, 4, res::drumGrooves[9] },
            { 2105, 120, 4, 4, 4, res::drumGrooves[10] },
            { 2106, 130, 6, 8, 8, res::drumGrooves[11] },
            { 2107, 140, 4, 4, 8, res::drumGrooves[12] } } },
    };
    return styles;
}

juce::String displayNameOf (int beatsPerBar, int beatUnit, int tempo, int bars)
{
    return " " + juce::String (beatsPerBar) + " / " + juce::String (beatUnit) + ",  " + juce::String (tempo)
           + "  bpm,  " + juce::String (bars) + " bar(s)";
}

} // namespace

VyrRhythmPattern::VyrRhythmPattern() : VyrRhythmPattern (VyrRhythmPatterns::getInstance()->getDefaultMetronomePattern())
{
}

VyrRhythmPattern::VyrRhythmPattern (int id) : VyrRhythmPattern (VyrRhythmPatterns::getInstance()->getPattern (id)) {}

VyrRhythmPattern& VyrRhythmPattern::operator= (const VyrRhythmPattern&) = default;

VyrRhythmPattern VyrRhythmPattern::defaultDrums()
{
    return VyrRhythmPatterns::getInstance()->getDefaultDrumsPattern();
}

int VyrRhythmPattern::checkTypeId (int typeId)
{
    return VyrRhythmPatterns::getInstance()->validateTypeId (typeId);
}

int VyrRhythmPattern::checkPatternId (int typeId, int id)
{
    return VyrRhythmPatterns::getInstance()->validatePatternId (typeId, id);
}

int VyrRhythmPattern::firstPatternIdOf (int typeId, int categoryId)
{
    return VyrRhythmPatterns::getInstance()->getFirstPatternId (typeId, categoryId);
}

juce::StringPairArray VyrRhythmPattern::categoryNames (int typeId)
{
    return VyrRhythmPatterns::getInstance()->getCategoryNames (typeId);
}

juce::StringPairArray VyrRhythmPattern::patternNames (int categoryId)
{
    return VyrRhythmPatterns::getInstance()->getPatternNames (categoryId);
}

VyrRhythmCategory::VyrRhythmCategory (VyrRhythmType& type, int id, juce::String name)
    : type (type),
      id (id),
      name (std::move (name))
{
}

std::shared_ptr<VyrRhythmPattern> VyrRhythmCategory::addPattern (int patternId, int tempo, int beatsPerBar,
                                                                 int beatUnit, int bars, int midiResourceId)
{
    auto pattern = std::shared_ptr<VyrRhythmPattern> (new VyrRhythmPattern (VyrRhythmPattern::Blank {}));
    pattern->typeId = type.id;
    pattern->categoryId = id;
    pattern->id = patternId;
    pattern->tempo = tempo;
    pattern->beatsPerBar = beatsPerBar;
    pattern->beatUnit = beatUnit;
    pattern->bars = bars;
    pattern->midiResourceId = midiResourceId;
    pattern->displayName = displayNameOf (beatsPerBar, beatUnit, tempo, bars);
    patterns.push_back (pattern);
    return pattern;
}

VyrRhythmType::VyrRhythmType (int id, juce::String name) : id (id), name (std::move (name)) {}

std::shared_ptr<VyrRhythmCategory> VyrRhythmType::addCategory (int categoryId, const juce::String& categoryName)
{
    auto category = std::make_shared<VyrRhythmCategory> (*this, categoryId, categoryName);
    categories.push_back (category);
    return category;
}

std::shared_ptr<VyrRhythmPatterns> VyrRhythmPatterns::getInstance()
{
    auto& library = sharedLibrary();
    if (library == nullptr)
    {
        library = std::make_shared<VyrRhythmPatterns>();
        library->build();
    }
    return library;
}

void VyrRhythmPatterns::releaseInstance()
{
    sharedLibrary().reset();
}

void VyrRhythmPatterns::addType (const std::shared_ptr<VyrRhythmType>& type)
{
    for (auto& category : type->categories)
    {
        for (auto& pattern : category->patterns)
            patternsById[pattern->id] = pattern;
        categoriesById[category->id] = category;
    }
    typesById[type->id] = type;
    types.push_back (type);
}

void VyrRhythmPatterns::build()
{
    auto metronome = std::make_shared<VyrRhythmType> (VyrRhythmPattern::metronomeType, juce::translate ("Metronome"));
    const char* soundNames[metronomeSounds] { "Sound 1", "Sound 2", "Sound 3", "Sound 4", "Sound 5", "Sound 6" };
    for (int n = 1; n <= metronomeSounds; ++n)
    {
        auto pattern = metronome->addCategory (n * 100, juce::translate (soundNames[n - 1]))
                           ->addPattern (n * 100 + 1, metronomeTempo, 4, 4, metronomeBars, 0);
        if (n == 1)
            defaultMetronomePattern = pattern;
    }
    addType (metronome);

    auto drums = std::make_shared<VyrRhythmType> (VyrRhythmPattern::drumsType, juce::translate ("Drums"));
    for (auto& style : drumStyles())
    {
        auto category = drums->addCategory (style.id, style.name);
        for (auto& g : style.grooves)
        {
            auto pattern = category->addPattern (g.id, g.tempo, g.beatsPerBar, g.beatUnit, g.bars, g.midiResource);
            if (defaultDrumsPattern == nullptr)
                defaultDrumsPattern = pattern;
        }
    }
    addType (drums);
}

std::shared_ptr<VyrRhythmPattern> VyrRhythmPatterns::findPattern (int id) const
{
    auto found = patternsById.find (id);
    return found != patternsById.end() ? found->second : defaultMetronomePattern;
}

std::shared_ptr<VyrRhythmCategory> VyrRhythmPatterns::findCategory (int id) const
{
    auto found = categoriesById.find (id);
    return found != categoriesById.end() ? found->second : categoriesById.at (defaultMetronomePattern->categoryId);
}

std::shared_ptr<VyrRhythmType> VyrRhythmPatterns::findType (int id) const
{
    auto found = typesById.find (id);
    return found != typesById.end() ? found->second : typesById.at (defaultMetronomePattern->typeId);
}

int VyrRhythmPatterns::validateTypeId (int typeId) const
{
    return typeId == VyrRhythmPattern::metronomeType || typeId == VyrRhythmPattern::drumsType
               ? typeId
               : VyrRhythmPattern::metronomeType;
}

int VyrRhythmPatterns::validatePatternId (int typeId, int id) const
{
    auto found = patternsById.find (id);
    if (found != patternsById.end() && found->second->typeId == typeId)
        return id;
    return typeId == VyrRhythmPattern::drumsType ? defaultDrumsPattern->id : defaultMetronomePattern->id;
}

int VyrRhythmPatterns::getFirstPatternId (int, int categoryId) const
{
    return findCategory (categoryId)->patterns.front()->id;
}

juce::StringPairArray VyrRhythmPatterns::getCategoryNames (int typeId) const
{
    juce::StringPairArray names (true);
    for (auto& category : findType (typeId)->categories)
        names.set (juce::String (category->id), category->name);
    return names;
}

juce::StringPairArray VyrRhythmPatterns::getPatternNames (int categoryId) const
{
    juce::StringPairArray names (true);
    for (auto& pattern : findCategory (categoryId)->patterns)
        names.set (juce::String (pattern->id), pattern->displayName);
    return names;
}

} // namespace vyr
