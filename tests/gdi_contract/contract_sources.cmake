# The contract's sources, which every gdi test program lists beside its own backend's.
set(gdi_contract_sources
  ${CMAKE_CURRENT_LIST_DIR}/drawing_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_contract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rects_region_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region_data_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_region_contract_test.cpp)
