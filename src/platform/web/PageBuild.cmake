# The web page, built with emscripten by scripts/web: the program in WebAssembly on the web
# front-end, and the static site around it in NEBULOX_SITE_DIR (index.html with its script and
# .wasm, and nebulox-single.html, which holds everything and opens from file://).
set(NEBULOX_FONT /usr/share/unifont/unifont.hex CACHE FILEPATH "The font whose glyphs the page carries")
set(NEBULOX_FONT_TOOL "" CACHE FILEPATH "The native nebulox_fonttable")
set(NEBULOX_ICON_TOOL "" CACHE FILEPATH "The native nebulox_icon")
set(NEBULOX_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the site is put together")
if(NOT NEBULOX_FONT_TOOL)
  message(FATAL_ERROR "NEBULOX_FONT_TOOL must name the native nebulox_fonttable (scripts/web builds it)")
endif()
set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
# emcc's optimiser runs a node tool that needs Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

nebulox_layer(nebulox_web platform/web LINKS nebulox_render)
set(font_source ${CMAKE_BINARY_DIR}/generated/WebFont.cpp)
add_custom_command(OUTPUT ${font_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${NEBULOX_FONT_TOOL} ${NEBULOX_FONT} ${font_source}
  DEPENDS ${NEBULOX_FONT_TOOL} ${NEBULOX_FONT}
  COMMENT "Glyph table from ${NEBULOX_FONT}" VERBATIM)
target_sources(nebulox_web PRIVATE ${font_source})

# The game's blocking waits sleep in the browser's event loop: asyncify lets the two imports that
# wait give the page back and resume where they were. Its stack holds the game's frames while it
# sleeps, which the 4 kB it has by default cannot.
# Asyncify takes every function that makes an indirect call for one that may wait; the standard
# library's and the C library's (strings, paths, formatting, RTTI, the calls from JavaScript) never
# reach the page's waits, so asyncify-remove.txt leaves them as they are.
set(NEBULOX_ASYNC_LINK -sASYNCIFY -sASYNCIFY_IMPORTS=nebulox_page_wait,nebulox_page_exit
  -sASYNCIFY_REMOVE=@${web}/asyncify-remove.txt -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH)
# Every help text, where the game looks for the ones installed with it.
file(GLOB help_texts ${CMAKE_SOURCE_DIR}/data/Nebulox*.doc)
set(embedded_help "")
foreach(text ${help_texts})
  get_filename_component(name ${text} NAME)
  list(APPEND embedded_help --embed-file=${text}@/usr/share/nebulox/${name})
endforeach()
set(page_link ${NEBULOX_ASYNC_LINK} -sMODULARIZE -sEXPORT_NAME=createNebulox -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_nebulox_check_config,_nebulox_config_limit
  -sDYNAMIC_EXECUTION=0 -lidbfs.js --js-library=${web}/library.js --pre-js=${web}/pre.js
  ${embedded_help})

# The page catches exceptions in one function only: where a journal that does not play as written
# ends its resumed game (a ReplayEnd thrown from inside the game), so it is set aside and a new
# game starts. Everywhere else a throw still goes up unhandled, as with no catching at all, and
# no other function pays for the catch. (The name is the compiler's for that function.)
set(page_catch "-sEXCEPTION_CATCHING_ALLOWED=[_ZN6record12_GLOBAL__N_121ResumeUnlessItDiffersER8FrontendR5FilesRKNS_12JournaledRunERNS_11JournalFileERKNS_9RecordingEmRKNSt3__212basic_stringIcNSD_11char_traitsIcEENSD_9allocatorIcEEEE]")
target_compile_options(nebulox_record PRIVATE ${page_catch})
list(APPEND page_link ${page_catch})

add_library(nebulox_page_main OBJECT ${CMAKE_SOURCE_DIR}/src/main_web.cpp)
# Built for size but what the engine spends its time in (the console and its screen, the game's
# state, the drawings) and the page's drawing: the program's commands, the set-up, the files and
# the recordings are half of it and never in an inner loop. It costs the engine about a tenth of
# its speed (the templates they share with it come out optimised for size); -Oz, a sixth.
foreach(lib nebulox_record nebulox_files nebulox_config nebulox_program nebulox_hazards nebulox_ship
    nebulox_kipick nebulox_page_main)
  target_compile_options(${lib} PRIVATE -Os)
endforeach()
target_link_libraries(nebulox_page_main PRIVATE nebulox_program nebulox_files nebulox_record nebulox_web)
foreach(variant nebulox nebulox-single)
  set(target page_${variant})
  add_executable(${target} $<TARGET_OBJECTS:nebulox_page_main>)
  target_link_libraries(${target} PRIVATE nebulox_program nebulox_files nebulox_record nebulox_web)
  target_link_options(${target} PRIVATE ${page_link})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${variant}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page
    LINK_DEPENDS "${web}/library.js;${web}/pre.js;${web}/asyncify-remove.txt;${help_texts}")
endforeach()
# The .wasm inside the script, for file://, where a browser fetches no file beside the page.
target_link_options(page_nebulox-single PRIVATE -sSINGLE_FILE)

# The icons, drawn by the game's own renderer (the page's, the manifest's).
if(NOT NEBULOX_ICON_TOOL)
  message(FATAL_ERROR "NEBULOX_ICON_TOOL must name the native nebulox_icon (scripts/web builds it)")
endif()
set(icons "")
foreach(size 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/page/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
    COMMAND ${NEBULOX_ICON_TOOL} --font ${NEBULOX_FONT} ${size} ${icon}
    DEPENDS ${NEBULOX_ICON_TOOL} ${NEBULOX_FONT} VERBATIM)
  list(APPEND icons ${icon})
endforeach()

find_program(NEBULOX_NODE node REQUIRED)
set(page_files ${web}/index.html ${web}/page.css ${web}/page-language.js ${web}/page.js ${web}/manifest.webmanifest ${web}/service-worker.js)
add_custom_target(nebulox_site ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${web} -DBUILT_DIR=${CMAKE_BINARY_DIR}/page
    -DSITE_DIR=${NEBULOX_SITE_DIR} -DDOC_FILE=${CMAKE_SOURCE_DIR}/data/Nebulox.doc
    -DDOC_EN_FILE=${CMAKE_SOURCE_DIR}/data/Nebulox.en.doc -DNODE=${NEBULOX_NODE} -P ${web}/SiteFolder.cmake
  DEPENDS page_nebulox page_nebulox-single ${page_files} ${icons} ${help_texts} ${web}/SiteFolder.cmake
    ${web}/Minify.mjs
  COMMENT "The site in ${NEBULOX_SITE_DIR}" VERBATIM)

# Whole seeded games on the script front-end with the page's own build of the engine, beside the
# native build's (scripts/bench web).
add_executable(nebulox_bench_games ${CMAKE_SOURCE_DIR}/bench/GamesInARow.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ScriptedGame.cpp ${CMAKE_SOURCE_DIR}/tests/support/ScratchDir.cpp)
target_include_directories(nebulox_bench_games PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(nebulox_bench_games PRIVATE nebulox_program nebulox_files nebulox_script)
target_link_options(nebulox_bench_games PRIVATE ${NEBULOX_ASYNC_LINK} -sENVIRONMENT=node -sNODERAWFS=0)
set_target_properties(nebulox_bench_games PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
