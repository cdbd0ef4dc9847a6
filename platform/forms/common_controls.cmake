# The common controls (tab strip, tree view, list view, toolbar, ...) on the forms base.
target_sources(platform_forms PRIVATE
  collection_keys.cpp
  image_list.cpp
  progress_bar.cpp
  slider.cpp
  tab_strip.cpp
  tree_view.cpp
  list_view.cpp)
