# After each link of the page: puts the manifest and the page's script beside it and writes
# the offline worker, named by a hash of every file it keeps, so that a new build is a new
# worker with a cache of its own and an unchanged build is not fetched again.
#   cmake -DPAGE=web/page -DOUT=build/web -DNAME=gaterunner -P web/StampPage.cmake
configure_file(${PAGE}/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)
configure_file(${PAGE}/page.js ${OUT}/page.js COPYONLY)
set(files ${NAME}.html ${NAME}.js ${NAME}.wasm ${NAME}.data manifest.webmanifest page.js
          icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(hashes "")
set(quoted "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}${f}")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING "${all}" 0 16 GATERUNNER_BUILD)
list(JOIN quoted ", " GATERUNNER_FILES)
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
