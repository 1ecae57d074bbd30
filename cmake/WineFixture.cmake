# One Wine prefix per build tree, started once per ctest run and kept alive by a persistent server
# and a keeper process that owns the Wine services (started with stdio on /dev/null).
add_executable(wine_keeper WIN32 ${CMAKE_SOURCE_DIR}/tests/support/keeper.c)
add_test(NAME wine_setup COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINE_PREFIX} WINE=${WINE_LOADER}
         sh ${CMAKE_SOURCE_DIR}/cmake/wine-setup.sh $<TARGET_FILE:wine_keeper>)
add_test(NAME wine_cleanup COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINE_PREFIX} sh -c "wineserver -k; exit 0")
set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_cleanup PROPERTIES FIXTURES_CLEANUP wine)
