// An effect's record in the preset blob. docs/preset-format.md has the layout.

#include "model/VyrEffectFactory.h"
#include "model/VyrEffectInfo.h"

namespace vyr
{
namespace
{

constexpr int numReservedFields = 4;
constexpr int firstBlobVersionWithBranches = 2;
constexpr char paramBlockVersion = 2;
constexpr int firstParamBlockVersionWithAssignments = 2;

} // namespace

void writeEffects (juce::OutputStream& out, const EffectList& effects)
{
    out.writeInt (static_cast<int> (effects.size()));

    for (const auto& effect : effects)
        effect->writeRecord (out);
}

void VyrEffectInfo::writeRecord (juce::OutputStream& out) const
{
    out.writeInt (static_cast<int> (typeId));
    out.writeInt (flags);
    out.writeInt (version);
    out.writeInt (on ? 1 : 0);

    for (int i = 0; i < numReservedFields; ++i)
        out.writeInt (0);

    juce::MemoryOutputStream paramBlock;
    writeParamBlock (paramBlock);
    out.writeInt (static_cast<int> (paramBlock.getDataSize()));
    out << paramBlock;

    out.writeInt (getSplitCount());

    for (const auto& branch : branches)
        writeEffects (out, branch);
}

void VyrEffectInfo::writeParamBlock (juce::OutputStream& out) const
{
    out.writeByte (paramBlockVersion);
    out.writeInt (getNumParams());

    for (const auto& param : params)
        param->write (out);

    for (const auto& list : assignments)
        list.write (out);
}

EffectList readEffects (const VyrEffectFactory& factory, BlobReader& in, int blobVersion)
{
    int recordsLeft = VyrEffectInfo::maxRecords;
    return readEffects (factory, in, blobVersion, 0, recordsLeft);
}

EffectList readEffects (const VyrEffectFactory& factory, BlobReader& in, int blobVersion, int depth, int& recordsLeft)
{
    EffectList effects;

    const auto readEffect = [&] (int)
    {
        if (auto effect = VyrEffectInfo::readRecord (factory, in, blobVersion, depth, recordsLeft))
            effects.push_back (std::move (effect));
    };

    in.readList (readEffect);
    return effects;
}

std::shared_ptr<VyrEffectInfo> VyrEffectInfo::readRecord (const VyrEffectFactory& factory, BlobReader& in,
                                                          int blobVersion, int depth, int& recordsLeft)
{
    if (depth > maxNesting || recordsLeft <= 0)
    {
        in.skipToEnd();
        return nullptr;
    }

    --recordsLeft;

    // Without an entry the record is still read, into a blank effect, so that the next one can be found.
    const auto entry = factory.getEffectInfo (static_cast<EffectTypeId> (in.readInt()), EffectTypeId::unknown);
    const auto effect = entry != nullptr ? entry->clone() : std::make_shared<VyrEffectInfo>();

    effect->flags = in.readInt();
    effect->version = in.readInt();
    effect->on = in.readInt() >= 1;

    for (int i = 0; i < numReservedFields; ++i)
        in.readInt();

    if (const auto paramBlock = in.readSizedBytes(); effect->typeId != EffectTypeId::unknown)
        effect->readParamBlock (BlobReader (paramBlock));

    const auto readBranch = [&] (int branch)
    {
        if (auto nested = readEffects (factory, in, blobVersion, depth + 1, recordsLeft);
            branch < effect->getSplitCount())
            effect->branches[static_cast<size_t> (branch)] = std::move (nested);
    };

    if (blobVersion >= firstBlobVersionWithBranches)
        in.readList (readBranch);

    effect->normaliseSplitter();
    return entry != nullptr ? effect : nullptr;
}

void VyrEffectInfo::readParamBlock (BlobReader in)
{
    const auto blockVersion = in.readByte();
    VyrParamInfo surplus;

    in.readList ([&] (int position) { (position < getNumParams() ? *getParam (position) : surplus).read (in); });

    if (blockVersion >= firstParamBlockVersionWithAssignments)
        for (auto& list : assignments)
            list.read (in);
}

} // namespace vyr
