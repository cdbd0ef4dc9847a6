#pragma once

#include <QDate>
#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "history_viewer/entry_list.h"
#include "history_viewer/url_cache_listing.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/list_view.h"

namespace net {
class UrlCache;
}

namespace lindhop {

// Lindhop's window: the URL-cache entries of one kind (history, temporary files or cookies)
// last accessed on one of the last 31 days, with an offline preview of the entry clicked and
// the two delete buttons.
class Form1 : public forms::Form {
public:
    // The window reads and deletes the entries of this cache store.
    explicit Form1(net::UrlCache& cache);

    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::OptionButton> Option1{this, "Option1"};
    forms::Ctl<forms::OptionButton> Option2{this, "Option2"};
    forms::Ctl<forms::OptionButton> Option3{this, "Option3"};
    forms::Ctl<forms::ComboBox> cmbday{this, "cmbday"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Label> nlabel{this, "nlabel"};
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};
    forms::Ctl<browser::WebBrowser> w1{this, "w1"};
    forms::Ctl<forms::ImageList> ImageList1{this, "ImageList1"};

    // Inner size at load, the base of the proportional layout.
    long lngFormWidth = 0;
    long lngFormHeight = 0;
    // The column the list is sorted by (0-based); 1, the last access, after load.
    short intSortColumn = 0;

    // Refills the list with the entries of the chosen kind last accessed on that day. An
    // invalid day (the day box holds no date) empties it.
    void RefreshEntryList(const QDate& day);
    // Fills the day box with the last 31 days and selects today.
    void fillday2();
    // Records every control's layout at load in its Tag.
    void StoreControlLayout();

    // The kind whose option button is selected.
    EntryKind selectedKind();
    // The day the day box names (invalid when its text is not a date).
    QDate dayBoxDate();

    // The walker the window uses (its CacheDeleteMode included).
    UrlCacheListing& listing() { return listing_; }

protected:
    void design() override;

private:
    void Form_Load();
    void Form_Resize();
    void cmbday_Change();
    void cmbday_Click();
    void Option_Click(forms::OptionButton& option);
    void Command1_Click();
    void Command2_Click();
    void ListView1_Click();
    void ListView1_ColumnClick(forms::ColumnHeader& header);
    void applySort();

    UrlCacheListing listing_;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

} // namespace lindhop
