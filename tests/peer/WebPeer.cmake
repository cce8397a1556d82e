# The web stand-in: cpp-httplib (Debian, a shared library) over the client's own web records; it
# serves the source tree's sample data and canned replies (WebReplies/, one file per command) unless
# told otherwise.
target_sources(brindle_peer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/WebPeer.cpp)
target_link_libraries(brindle_peer PUBLIC brindle_webrecords brindle_base cpp-httplib)
target_compile_definitions(brindle_peer PRIVATE BRINDLE_PEER_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  BRINDLE_PEER_REPLIES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/WebReplies")
