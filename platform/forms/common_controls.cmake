# The common controls (tab strip, tree view, list view, toolbar, ...) on the forms base.
target_sources(platform_forms PRIVATE
  collection_keys.cpp
  image_list.cpp
  progress_bar.cpp
  range_control.cpp
  slider.cpp
  scroll_bar.cpp
  tab_strip.cpp
  item_views.cpp
  tree_view.cpp
  list_view.cpp
  drive_list_box.cpp
  folder_list_box.cpp
  dir_list_box.cpp
  file_list_box.cpp
  caption_widths.cpp
  toolbar.cpp
  cool_bar.cpp
  status_bar.cpp
  common_dialog.cpp)
# The CommonDialog control shows its dialogs through platform/dialogs.
target_link_libraries(platform_forms PUBLIC platform_dialogs)
