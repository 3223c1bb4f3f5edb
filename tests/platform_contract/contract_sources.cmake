# The contract's sources, which every backend's test program lists beside its own backend.
set(platform_contract_sources
  ${CMAKE_CURRENT_LIST_DIR}/entry_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_loop_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_contract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/press_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stacking_contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_contract_test.cpp)
