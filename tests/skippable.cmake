# A system test that cannot run on this machine exits 77, which CTest counts
# as skipped. With BOREDEPTH_SKIP_FAILS true (the presets take it from the
# environment's CI, which CI systems set to true or 1) it counts as failed:
# there a skip would hide a missing package or a broken client.
set(BOREDEPTH_SKIP_FAILS "" CACHE STRING "Count a test that skips (exit code 77) as failed")
function(skippable_tests)
    if(NOT BOREDEPTH_SKIP_FAILS)
        set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()
