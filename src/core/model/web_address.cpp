#include "core/model/web_address.h"

#include "core/text/text_case.h"

#include <string_view>

namespace varnimo::model {

bool lacksWebScheme(std::string_view text) {
    return text::sameText(text.substr(0, 4), "www.");
}

bool completeWebAddress(platform::Dialogs& dialogs, std::string& text) {
    if (!lacksWebScheme(text))
        return false;
    const std::optional<platform::ListAnswer> answer =
        dialogs.chooseFromList({.caption = "Make full url - " + text,
                                .label = "Select full url",
                                .items = {"http://" + text, "https://" + text},
                                .selected = 0,
                                .style = platform::ComboStyle::EditableDropDown});
    if (!answer)
        return false;
    text = answer->text;
    return true;
}

} // namespace varnimo::model
