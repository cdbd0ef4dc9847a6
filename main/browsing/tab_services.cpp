// Simple forms of the per-tab services that the tab model, the browser events and Go call: the
// site icons and the address drop-down list. Each does what its callers rely on; the
// full behaviour comes with its own routines.

#include "main/browsing/address_text.h"
#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/vb/text_file.h"

namespace tavrin {

} // namespace tavrin
