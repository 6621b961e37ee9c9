#include "ui/params/ParamEditors.h"

#include "ui/params/VyrParamEditorBool.h"
#include "ui/params/VyrParamEditorEnum.h"
#include "ui/params/VyrParamEditorMemBlock.h"
#include "ui/params/VyrParamEditorNum.h"
#include "ui/params/VyrParamEditorNumList.h"
#include "ui/params/VyrParamEditorTime.h"

namespace vyr
{

std::shared_ptr<VyrParamEditorBase> createParamEditor (std::shared_ptr<VyrParamInfo> param)
{
    switch (param != nullptr ? param->getKind() : ParamKind::none)
    {
        case ParamKind::time:
            if (param->getTempoKind() != 0)
                return std::make_shared<VyrParamEditorTime> (param);

            [[fallthrough]];

        case ParamKind::number:
            return std::make_shared<VyrParamEditorNum> (param);
        case ParamKind::list:
            return std::make_shared<VyrParamEditorEnum> (param);
        case ParamKind::toggle:
            return std::make_shared<VyrParamEditorBool> (param);
        case ParamKind::numberList:
            return std::make_shared<VyrParamEditorNumList> (param);
        case ParamKind::data:
            return std::make_shared<VyrParamEditorMemBlock> (param);
        case ParamKind::none:
            break;
    }

    return nullptr;
}

juce::String getParamValueText (std::shared_ptr<VyrParamInfo> param)
{
    const auto editor = createParamEditor (std::move (param));
    return editor != nullptr ? editor->getValueText() : juce::String();
}

} // namespace vyr
