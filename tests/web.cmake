# The browser build in a real browser: builds the `web` preset into web/ here
# (packaging this build's baked assets), serves it on 127.0.0.1 and checks it
# in headless chromium. Skipped (77) with a message when emscripten, node-acorn
# or chromium is missing; `bash scripts/install-deps.sh web` installs them.
# Alone on the machine, so the steps-a-second check measures the game, not the
# other tests. Sanitizer builds leave it out: the page is built without them.
if(NOT BALL_SANITIZE)
  add_test(NAME web.browser
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_check.py --source ${CMAKE_SOURCE_DIR}
                   --build ${CMAKE_BINARY_DIR}/web --assets ${BALL_ASSET_DIR} --out ${CMAKE_CURRENT_BINARY_DIR}/web)
  set_tests_properties(web.browser PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 1200 RUN_SERIAL ON)
endif()

# The page's input mapping is plain C++ and is tested natively.
add_library(ball_web_input STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/WebEventMapper.cpp)
target_link_libraries(ball_web_input PUBLIC ball_platform)
ball_test(web unit ball_web_input)
