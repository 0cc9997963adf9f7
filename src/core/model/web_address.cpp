#include "core/model/web_address.h"

#include "core/text/text_case.h"

#include <string_view>

namespace varnimo::capture {

bool CompleteWebAddress(common::Dialogs& dialogs, std::string& text) {
    if (!common::SameText(std::string_view(text).substr(0, 4), "www."))
        return false;
    common::TComboBoxResult choice;
    choice.Items = {"http://" + text, "https://" + text};
    choice.ItemIndex = 0;
    choice.Text = choice.Items[0];
    if (!dialogs.ChooseFromList("Make full url - " + text, "Select full url", choice,
                                common::ComboStyle::EditableDropDown))
        return false;
    text = choice.Text;
    return true;
}

} // namespace varnimo::capture
